// The mixer's sample format: 32-bit float, interleaved stereo, 44100 frames per second.
// Clips are converted to it once, on load, so that mixing is a plain multiply and add.
#pragma once

#include <vector>

namespace engine {

inline constexpr int kMixRate = 44100;
inline constexpr int kMixChannels = 2;

// Converts interleaved samples of 1 or 2 channels at `rate` frames per second to the mixer
// format: mono goes to both sides, other rates are resampled linearly.
std::vector<float> ConvertToMixFormat(const std::vector<float>& samples, int channels, int rate);

}  // namespace engine
