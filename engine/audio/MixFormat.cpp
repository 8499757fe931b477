/*
 * Resamples a whole clip by walking the output frames and blending the two nearest input frames.
 */
#include "engine/audio/MixFormat.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

std::vector<float> ConvertToMixFormat(const std::vector<float>& samples, int channels, int rate) {
    if (channels < 1 || rate <= 0 || samples.empty()) return {};
    // Integer division drops an incomplete last frame.
    const size_t inFrames = samples.size() / static_cast<size_t>(channels);
    if (inFrames == 0) return {};
    auto at = [&](size_t frame, int side) {
        return samples[frame * channels + (channels == 1 ? 0 : side)];
    };

    const double step = static_cast<double>(rate) / kMixRate;
    // At least one frame comes out, even when a very short clip at a high rate would round to
    // none.
    const size_t outFrames = std::max<size_t>(
        1, static_cast<size_t>(std::llround(static_cast<double>(inFrames) / step)));
    std::vector<float> out(outFrames * kMixChannels);
    for (size_t j = 0; j < outFrames; ++j) {
        const double pos = j * step;
        // At 22050 Hz the step is 0.5, so output frame 3 sits at 1.5, halfway between input frames
        // 1 and 2. The limits make the last frame repeat rather than read past the end.
        const size_t i0 = std::min(static_cast<size_t>(pos), inFrames - 1);
        const size_t i1 = std::min(i0 + 1, inFrames - 1);
        const float frac = static_cast<float>(pos - static_cast<double>(i0));
        for (int side = 0; side < kMixChannels; ++side) {
            const float a = at(i0, side);
            out[j * kMixChannels + side] = a + (at(i1, side) - a) * frac;
        }
    }
    return out;
}

}  // namespace engine
