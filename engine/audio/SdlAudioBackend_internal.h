// The SDL audio device: SDL pulls mixed samples on its own thread through a callback; the
// main thread's commands and the callback share the mixer under one lock.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Opens the default output device in the mixer format (SDL converts for the hardware).
// Null, and `error` from SDL, when there is no device to open.
std::unique_ptr<AudioBackend> OpenSdlAudioBackend(std::string& error);

}  // namespace engine
