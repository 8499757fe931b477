/*
 * Draws floats and integers from one shared generator, so both kinds advance the same sequence and
 * one seed repeats them together.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {

std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

}  // namespace

void Random::InitState(uint32_t seed) {
    Generator().seed(seed);
}

float Random::Range(float min, float max) {
    // Written as a negation so that a NaN bound also returns min.
    if (!(max > min)) return min;
    // The closed interval: a uniform draw over [0, 1] with both ends reachable.
    auto draw = Generator()();
    double t = static_cast<double>(draw) / static_cast<double>(std::mt19937::max());
    float value = static_cast<float>(min + (static_cast<double>(max) - min) * t);
    return value < max ? value : max;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // The distribution includes both ends, hence max - 1: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> pick(min, max - 1);
    return pick(Generator());
}

}  // namespace engine
