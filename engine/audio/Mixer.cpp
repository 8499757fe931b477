/*
 * Mixes voices into one stereo buffer, each voice being a clip with a position counted in frames.
 * Voices move on either by Mix, which adds their samples, or by Skip, which only counts. A stopped
 * or finished voice is just marked done; it stays in the list, ignored, until Collect removes it.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>

#include "engine/audio/MixFormat.h"

namespace engine {

VoiceId Mixer::Add(std::shared_ptr<const AudioClip> clip, float gain, bool loop) {
    // An empty clip must not get in: looping over zero frames would never end in MixVoice and
    // would divide by zero in SkipVoice.
    if (!clip || clip->mixFrames() == 0) return kNoVoice;
    Voice v;
    v.id = nextId_++;
    v.clip = std::move(clip);
    v.gain = gain;
    v.loop = loop;
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

void Mixer::Stop(VoiceId id) {
    if (Voice* v = Find(id)) v->done = true;
}

void Mixer::SetGain(VoiceId id, float gain) {
    if (Voice* v = Find(id)) v->gain = gain;
}

void Mixer::SetLoop(VoiceId id, bool loop) {
    // Clearing the flag lets the current run play out, as it is read only at the clip's end.
    if (Voice* v = Find(id)) v->loop = loop;
}

void Mixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    const int count = frames * kMixChannels;
    std::fill(out, out + count, 0.f);
    for (Voice& v : voices_)
        if (!v.done) MixVoice(v, out, frames);
    // Limited only after all voices are summed: 0.8 and 0.7 add up to 1.5 and leave as 1.
    for (int i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

void Mixer::MixVoice(Voice& v, float* out, int frames) {
    const std::int64_t length = static_cast<std::int64_t>(v.clip->mixFrames());
    const float* data = v.clip->mixData().data();
    int written = 0;
    while (written < frames) {
        if (v.position >= length) {
            if (!v.loop) break;
            v.position = 0;
        }
        // Copies up to the buffer's or the clip's end, whichever is nearer. A looping clip of 100
        // frames at position 90, asked for 30, gives 10, wraps, then gives 20.
        const int run =
            static_cast<int>(std::min<std::int64_t>(frames - written, length - v.position));
        const float* src = data + v.position * kMixChannels;
        float* dst = out + written * kMixChannels;
        for (int i = 0; i < run * kMixChannels; ++i) dst[i] += src[i] * v.gain;
        written += run;
        v.position += run;
    }
    // Settled now rather than on the next call, so Time stops answering as soon as the last frame
    // is mixed.
    if (v.position >= length) {
        if (v.loop)
            v.position = 0;
        else
            v.done = true;
    }
}

void Mixer::Skip(std::int64_t frames) {
    if (frames <= 0) return;
    for (Voice& v : voices_)
        if (!v.done) SkipVoice(v, frames);
}

void Mixer::SkipVoice(Voice& v, std::int64_t frames) {
    const std::int64_t length = static_cast<std::int64_t>(v.clip->mixFrames());
    // May pass the end several times: position 90 plus 230 is 320, which wraps to 20 in a looping
    // clip of 100 frames.
    v.position += frames;
    if (v.position < length) return;
    if (v.loop)
        v.position %= length;
    else
        v.done = true;
}

std::optional<double> Mixer::Time(VoiceId id) const {
    const Voice* v = Find(id);
    if (!v || v->done) return std::nullopt;
    // Positions count converted frames, so the mixer's rate applies, not the file's.
    return static_cast<double>(v->position) / kMixRate;
}

int Mixer::playing() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.done; }));
}

void Mixer::Collect() {
    std::erase_if(voices_, [](const Voice& v) { return v.done; });
}

Mixer::Voice* Mixer::Find(VoiceId id) {
    for (Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceId id) const {
    for (const Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

}  // namespace engine
