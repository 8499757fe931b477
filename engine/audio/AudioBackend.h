// AudioBackend: where voices play, either the SDL device (SdlAudioBackend_internal.h) or the
// null device of headless runs (NullAudioBackend.h). Every call comes from the main thread.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Voice.h"

namespace engine {

struct VoiceStart {
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.f;  // effective volume, 0..1
    bool loop = false;
    bool oneShot = false;
    std::string source;  // path of the playing object, for the play log
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;

    // kNoVoice when the clip is missing or empty.
    virtual VoiceId Start(const VoiceStart& voice) = 0;
    virtual void Stop(VoiceId id) = 0;
    virtual void Update(VoiceId id, float volume, bool loop) = 0;
    // Seconds into a voice that still plays; nullopt once it has ended or was stopped.
    virtual std::optional<double> Time(VoiceId id) const = 0;
    // Once per frame with the frame's real delta. The null device moves its voices on by
    // it; the SDL device plays on its own thread and only tidies up.
    virtual void Advance(float realDelta) = 0;
};

}  // namespace engine
