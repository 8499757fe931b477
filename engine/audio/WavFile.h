// Decoding RIFF/WAVE files: 8- or 16-bit integer PCM, mono or stereo, at any rate.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct PcmSound {
    int rate = 0;                // frames per second
    int channels = 0;            // 1 or 2
    std::vector<float> samples;  // interleaved, -1..1

    size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
};

// False, with `error` saying in one sentence what is wrong, when the bytes are not a WAV
// file this decoder can read.
bool DecodeWav(std::span<const std::uint8_t> bytes, PcmSound& out, std::string& error);

}  // namespace engine
