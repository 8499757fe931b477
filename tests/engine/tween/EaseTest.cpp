/*
 * Compares Evaluate with a table of known points on the easing curves and checks the default ease
 * and overshoots. Each table row becomes its own test: the row's fields are passed to Evaluate,
 * the result is compared with its expected value, and CaseName supplies the name shown in the test
 * report.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

struct EaseCase {
    // Becomes part of the test name, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char* name;
    Ease ease;
    // Its meaning depends on the curve: the strength of the swing past the end for the back
    // curves, the number of flashes for Flash. Rows for other curves pass 0.
    float overshoot;
    // Nonzero only in Flash rows, where its sign decides whether later or earlier flashes are
    // weakened.
    float period;
    // Normally 0 to 1; the last two rows go outside that range to check clamping.
    float t;
    float expected;
};

std::string CaseName(const ::testing::TestParamInfo<EaseCase>& info) {
    return std::string(info.param.name);
}

class EaseCurve : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseCurve, GivesTheExpectedProgress) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(Evaluate(c.ease, c.t, c.overshoot, c.period), c.expected, 1e-5f);
}

const float kBack = kBackOvershoot;

// Expected values can be checked by hand. InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and at
// 0.75 it mirrors to 1 - 0.125 = 0.875. The back curves mirror as well: 1 - 1.0876975 =
// -0.0876975. Flash splits the time into equal legs that go up and down in turn: with two, 0.25 is
// half way up the first leg (0.5), 0.5 is the peak and 1 is back at 0. An even count therefore
// ends at 0 and an odd one at 1.
INSTANTIATE_TEST_SUITE_P(
    EndpointsAndMidpoints, EaseCurve,
    ::testing::Values(
        EaseCase{"LinearStart", Ease::Linear, 0, 0, 0.f, 0.f},
        EaseCase{"LinearMid", Ease::Linear, 0, 0, 0.5f, 0.5f},
        EaseCase{"LinearEnd", Ease::Linear, 0, 0, 1.f, 1.f},
        EaseCase{"InSineStart", Ease::InSine, 0, 0, 0.f, 0.f},
        EaseCase{"InSineMid", Ease::InSine, 0, 0, 0.5f, 1.f - std::cos(0.25f * 3.14159265f)},
        EaseCase{"InSineEnd", Ease::InSine, 0, 0, 1.f, 1.f},
        EaseCase{"OutSineStart", Ease::OutSine, 0, 0, 0.f, 0.f},
        EaseCase{"OutSineMid", Ease::OutSine, 0, 0, 0.5f, std::sin(0.25f * 3.14159265f)},
        EaseCase{"OutSineEnd", Ease::OutSine, 0, 0, 1.f, 1.f},
        EaseCase{"InOutSineStart", Ease::InOutSine, 0, 0, 0.f, 0.f},
        EaseCase{"InOutSineQuarter", Ease::InOutSine, 0, 0, 0.25f, 0.1464466f},
        EaseCase{"InOutSineMid", Ease::InOutSine, 0, 0, 0.5f, 0.5f},
        EaseCase{"InOutSineEnd", Ease::InOutSine, 0, 0, 1.f, 1.f},
        EaseCase{"InQuadMid", Ease::InQuad, 0, 0, 0.5f, 0.25f},
        EaseCase{"InQuadEnd", Ease::InQuad, 0, 0, 1.f, 1.f},
        EaseCase{"OutQuadStart", Ease::OutQuad, 0, 0, 0.f, 0.f},
        EaseCase{"OutQuadMid", Ease::OutQuad, 0, 0, 0.5f, 0.75f},
        EaseCase{"OutQuadEnd", Ease::OutQuad, 0, 0, 1.f, 1.f},
        EaseCase{"InOutQuadQuarter", Ease::InOutQuad, 0, 0, 0.25f, 0.125f},
        EaseCase{"InOutQuadMid", Ease::InOutQuad, 0, 0, 0.5f, 0.5f},
        EaseCase{"InOutQuadThreeQuarters", Ease::InOutQuad, 0, 0, 0.75f, 0.875f},
        EaseCase{"OutBackStart", Ease::OutBack, kBack, 0, 0.f, 0.f},
        EaseCase{"OutBackMidOvershoots", Ease::OutBack, kBack, 0, 0.5f, 1.0876975f},
        EaseCase{"OutBackEnd", Ease::OutBack, kBack, 0, 1.f, 1.f},
        EaseCase{"InCubicMid", Ease::InCubic, 0, 0, 0.5f, 0.125f},
        EaseCase{"OutCubicMid", Ease::OutCubic, 0, 0, 0.5f, 0.875f},
        EaseCase{"InOutCubicQuarter", Ease::InOutCubic, 0, 0, 0.25f, 0.0625f},
        EaseCase{"InOutCubicThreeQuarters", Ease::InOutCubic, 0, 0, 0.75f, 0.9375f},
        EaseCase{"InBackMidDipsBelowZero", Ease::InBack, kBack, 0, 0.5f, -0.0876975f},
        EaseCase{"InBackEnd", Ease::InBack, kBack, 0, 1.f, 1.f},
        EaseCase{"OutBounceSecondHop", Ease::OutBounce, 0, 0, 0.5f, 0.765625f},
        EaseCase{"OutBounceLands", Ease::OutBounce, 0, 0, 1.f, 1.f},
        EaseCase{"OneFlashIsLinearAtAQuarter", Ease::Flash, 1, 0, 0.25f, 0.25f},
        EaseCase{"OneFlashIsLinearAtMid", Ease::Flash, 1, 0, 0.5f, 0.5f},
        EaseCase{"OneFlashEnds", Ease::Flash, 1, 0, 1.f, 1.f},
        EaseCase{"OneFlashIgnoresPeriod", Ease::Flash, 1, 1, 0.5f, 0.5f},
        EaseCase{"TwoFlashesPeakAtMid", Ease::Flash, 2, 0, 0.5f, 1.f},
        EaseCase{"TwoFlashesRiseSteadily", Ease::Flash, 2, 0, 0.25f, 0.5f},
        EaseCase{"TwoFlashesEndAtStart", Ease::Flash, 2, 0, 1.f, 0.f},
        EaseCase{"ThreeFlashesEndAtEnd", Ease::Flash, 3, 0, 1.f, 1.f},
        EaseCase{"PositivePeriodWeakensLaterFlashes", Ease::Flash, 4, 1, 0.75f, 0.5f},
        EaseCase{"PositivePeriodKeepsFirstFlash", Ease::Flash, 4, 1, 0.25f, 1.f},
        EaseCase{"NegativePeriodWeakensEarlierFlashes", Ease::Flash, 4, -1, 0.25f, 0.5f},
        EaseCase{"NegativePeriodKeepsLastFlash", Ease::Flash, 4, -1, 0.75f, 1.f},
        EaseCase{"TimeBeforeStartIsClamped", Ease::OutQuad, 0, 0, -0.5f, 0.f},
        EaseCase{"TimePastEndIsClamped", Ease::InSine, 0, 0, 1.5f, 1.f}),
    CaseName);

TEST(EaseDefaults, OutQuadIsTheDefaultAndFlashDefaultsToOneFlash) {
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
    // One flash is a plain linear rise, as the OneFlash rows show, so Flash without an explicit
    // count still ends at 1.
    EXPECT_FLOAT_EQ(DefaultOvershoot(Ease::Flash), 1.f);
    EXPECT_FLOAT_EQ(DefaultOvershoot(Ease::OutBack), kBackOvershoot);
    EXPECT_FLOAT_EQ(DefaultOvershoot(Ease::InBack), kBackOvershoot);
}

}  // namespace
