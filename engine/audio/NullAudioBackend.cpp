/*
 * Plays into silence: commands go straight to a mixer, and the voices move on only when Advance
 * skips real frame time or Pull mixes samples.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/MixFormat.h"

namespace engine {

VoiceId NullAudioBackend::Start(const VoiceStart& voice) {
    VoiceId id = mixer_.Add(voice.clip, voice.volume, voice.loop);
    if (id != kNoVoice)
        plays_.push_back({voice.source, voice.clip->name(), voice.oneShot, voice.volume});
    return id;
}

void NullAudioBackend::Stop(VoiceId id) {
    mixer_.Stop(id);
}

void NullAudioBackend::Update(VoiceId id, float volume, bool loop) {
    mixer_.SetGain(id, volume);
    mixer_.SetLoop(id, loop);
}

std::optional<double> NullAudioBackend::Time(VoiceId id) const {
    return mixer_.Time(id);
}

void NullAudioBackend::Advance(float realDelta) {
    if (realDelta > 0.f) pendingFrames_ += static_cast<double>(realDelta) * kMixRate;
    // A hair of slack so that float deltas like 1/60 s count as their whole frames.
    const double whole = std::floor(pendingFrames_ + 1e-6);
    // The fraction waits for the next call: 10.4 pending frames skip 10 and keep 0.4. When the
    // slack lifts 9.9999999 to 10, the tiny negative rest becomes 0.
    pendingFrames_ = std::max(0.0, pendingFrames_ - whole);
    mixer_.Skip(static_cast<std::int64_t>(whole));
    mixer_.Collect();
}

void NullAudioBackend::Pull(float* out, int frames) {
    mixer_.Mix(out, frames);
    mixer_.Collect();
}

}  // namespace engine
