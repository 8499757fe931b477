// AudioClip: a sound loaded from a WAV file, converted to the mixer format (MixFormat.h).
// Scene files name clips by path under the assets folder ("sounds/click.wav"); loaded
// clips are shared by path. Clips never change after loading, so voices on the audio
// thread read them without a lock.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/WavFile.h"

namespace engine {

class AudioClip {
public:
    // A clip under the assets folder, shared with scene files. Logs one error line and
    // returns null when the file is missing or cannot be decoded.
    static std::shared_ptr<AudioClip> Load(const std::string& assetPath);
    // Reads and decodes a WAV file; null and `error` on failure (nothing is logged).
    static std::shared_ptr<AudioClip> FromFile(const std::filesystem::path& file,
                                               std::string& error);
    // A clip of decoded samples; null when `pcm` holds no frames.
    static std::shared_ptr<AudioClip> FromPcm(std::string name, const PcmSound& pcm);

    // The file name without its extension ("click").
    const std::string& name() const { return name_; }
    // Seconds.
    float length() const { return static_cast<float>(samples_) / frequency_; }
    // The file's own rate, channels and frame count (before conversion).
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    int samples() const { return samples_; }

    // Interleaved stereo float at kMixRate.
    const std::vector<float>& mixData() const { return mix_; }
    size_t mixFrames() const { return mix_.size() / 2; }

private:
    AudioClip() = default;

    std::string name_;
    int frequency_ = 0;
    int channels_ = 0;
    int samples_ = 0;
    std::vector<float> mix_;
};

}  // namespace engine
