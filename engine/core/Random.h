// Random: the game's one source of random numbers. Seeded from the system at start-up;
// tests and scenarios may seed it so that a run repeats.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(uint32_t seed);
    // A float from min to max, both ends included (min when max < min).
    static float Range(float min, float max);
    // An integer from min up to but not including max (min when max <= min).
    static int Range(int min, int max);
};

}  // namespace engine
