// VoiceId: one clip playing on an audio backend. Ids are never reused within a run.
#pragma once

#include <cstdint>

namespace engine {

using VoiceId = std::uint64_t;
inline constexpr VoiceId kNoVoice = 0;

}  // namespace engine
