// NullAudioBackend: the audio device of headless runs. Nothing is heard; voices move on with
// the frames' real time, so a clip ends once its length has passed, and every play is
// logged so that tests can assert on sound.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/Mixer.h"

namespace engine {

struct PlayRecord {
    std::string source;  // path of the playing object
    std::string clip;    // clip name
    bool oneShot = false;
    float volume = 0.f;  // effective volume when it started
};

class NullAudioBackend : public AudioBackend {
public:
    const char* name() const override { return "null"; }
    VoiceId Start(const VoiceStart& voice) override;
    void Stop(VoiceId id) override;
    void Update(VoiceId id, float volume, bool loop) override;
    std::optional<double> Time(VoiceId id) const override;
    void Advance(float realDelta) override;

    // Every voice started, in order.
    const std::vector<PlayRecord>& plays() const { return plays_; }
    void ClearPlays() { plays_.clear(); }

    // Mixes what a device would play next into `out` (interleaved stereo, `frames` long);
    // the voices move on by as much.
    void Pull(float* out, int frames);

private:
    Mixer mixer_;
    std::vector<PlayRecord> plays_;
    double pendingFrames_ = 0.0;  // the part of a frame not yet played
};

}  // namespace engine
