// Mixer: sums the playing voices into the mixer format (MixFormat.h), clamped to -1..1.
// It is not thread-safe by itself: the device backend calls it under its own lock. Voices
// that end stay listed, flagged, until Collect(), so that the audio thread never frees a
// clip.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Voice.h"

namespace engine {

class Mixer {
public:
    // `gain` scales the clip's samples (0 is silent); a looping voice never ends by itself.
    VoiceId Add(std::shared_ptr<const AudioClip> clip, float gain, bool loop);
    void Stop(VoiceId id);
    void SetGain(VoiceId id, float gain);
    void SetLoop(VoiceId id, bool loop);

    // Overwrites `out` (interleaved stereo, `frames` long) with the sum of every voice and
    // moves each voice on by `frames`.
    void Mix(float* out, int frames);
    // Moves every voice on by `frames` as Mix would, without producing samples.
    void Skip(std::int64_t frames);

    // Seconds into a voice that still plays; nullopt once it has ended or was stopped.
    std::optional<double> Time(VoiceId id) const;
    // Voices still playing.
    int playing() const;
    // Forgets ended and stopped voices (and releases their clips).
    void Collect();

private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<const AudioClip> clip;
        std::int64_t position = 0;  // frames into the clip
        float gain = 1.f;
        bool loop = false;
        bool done = false;
    };
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    static void MixVoice(Voice& v, float* out, int frames);
    static void SkipVoice(Voice& v, std::int64_t frames);

    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
};

}  // namespace engine
