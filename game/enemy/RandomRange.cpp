#include "game/enemy/RandomRange.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace random_range {
namespace {

std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

}  // namespace

float Float(float min, float max) {
    if (!(max > min)) return min;
    // Closed at both ends: the distribution's open upper end is nudged past max.
    std::uniform_real_distribution<float> pick(min, std::nextafter(max, max + 1.f));
    return std::min(pick(Generator()), max);
}

int Int(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<int> pick(min, max - 1);
    return pick(Generator());
}

}  // namespace random_range
