/*
 * Checks the bounds of the whole-number and floating-point Range overloads by drawing many values,
 * and that a seed repeats them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Random.h"

using namespace engine;

TEST(Random, WholeNumbersRunFromTheLowBoundUpToButNotIncludingTheHighOne) {
    // Both start outside the range on the wrong side, so the first draw replaces them.
    int low = 100, high = 0;
    for (int i = 0; i < 2000; ++i) {
        const int d = Random::Range(10, 20);
        low = std::min(low, d);
        high = std::max(high, d);
    }
    EXPECT_EQ(low, 10);
    EXPECT_EQ(high, 19);
    EXPECT_EQ(Random::Range(10, 10), 10) << "equal bounds give that value";
    // With the bounds reversed the first one is returned, not a value between them.
    EXPECT_EQ(Random::Range(10, 3), 10);
}

TEST(Random, NumbersStayWithinBothEndsAndSpreadOverThem) {
    float low = 10.f, high = -10.f;
    for (int i = 0; i < 2000; ++i) {
        const float w = Random::Range(1.f, 2.f);
        EXPECT_GE(w, 1.f);
        EXPECT_LE(w, 2.f);
        low = std::min(low, w);
        high = std::max(high, w);
    }
    // With even spread, 2000 draws all miss a band of one hundredth about twice in a billion runs.
    EXPECT_LT(low, 1.01f);
    EXPECT_GT(high, 1.99f);
    EXPECT_EQ(Random::Range(3.f, 3.f), 3.f);
    EXPECT_EQ(Random::Range(3.f, 1.f), 3.f);
}

TEST(Random, ASeedRepeatsTheSequence) {
    Random::InitState(42);
    float a = Random::Range(0.f, 1.f);
    // The two overloads are drawn in the same order after each seeding, since each draw moves the
    // shared state on.
    int b = Random::Range(0, 1000);
    Random::InitState(42);
    EXPECT_EQ(Random::Range(0.f, 1.f), a);
    EXPECT_EQ(Random::Range(0, 1000), b);
}
