/*
 * Checks AnimationCurve by evaluating it at chosen times and by reading one from JSON. The
 * evaluation cases form a table run through a parameterized test, with a few shared curves that
 * differ in their tangents. Expected values follow from cubic Hermite interpolation between keys
 * and from holding the end values outside them.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/AnimationCurve.h"

using namespace engine;

namespace {

// One row of the table: evaluating curve at time should give expected, and name labels both the
// test and its failures.
struct CurveCase {
    const char* name;
    AnimationCurve curve;
    float time;
    float expected;
};

const AnimationCurve kRamp = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
const AnimationCurve kEase = AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
// Rises to 1 at t = 1, then falls to 0.5 at t = 3, flat at every key.
const AnimationCurve kHill{{{0.f, 0.f, 0.f, 0.f}, {1.f, 1.f, 0.f, 0.f}, {3.f, 0.5f, 0.f, 0.f}}};
// One segment with a steep start: slope 3 leaving the first key.
const AnimationCurve kSteep{{{0.f, 0.f, 0.f, 3.f}, {1.f, 1.f, 0.f, 0.f}}};

class CurveTable : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveTable, EvaluatesToTheExpectedValue) {
    const CurveCase& c = GetParam();
    EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.name << " at " << c.time;
}

// The single key has slope 1 but gives 7 on both sides, so tangents don't extend the curve past
// its ends. In the hill's second segment, time 2 lies halfway from 1 to 3, giving 1 + 0.5 * (0.5 -
// 1) = 0.75.
INSTANTIATE_TEST_SUITE_P(
    Keys, CurveTable,
    ::testing::Values(
        CurveCase{"empty", {}, 0.5f, 0.f},
        CurveCase{"single key", {{{2.f, 7.f, 1.f, 1.f}}}, -10.f, 7.f},
        CurveCase{"single key after", {{{2.f, 7.f, 1.f, 1.f}}}, 10.f, 7.f},
        CurveCase{"ramp start", kRamp, 0.f, 0.f}, CurveCase{"ramp quarter", kRamp, 0.25f, 0.25f},
        CurveCase{"ramp middle", kRamp, 0.5f, 0.5f}, CurveCase{"ramp end", kRamp, 1.f, 1.f},
        CurveCase{"clamped before", kRamp, -1.f, 0.f}, CurveCase{"clamped after", kRamp, 2.f, 1.f},
        // Flat tangents: the Hermite basis 3s^2 - 2s^3.
        CurveCase{"ease quarter", kEase, 0.25f, 0.15625f},
        CurveCase{"ease middle", kEase, 0.5f, 0.5f},
        CurveCase{"ease three quarters", kEase, 0.75f, 0.84375f},
        CurveCase{"hill at key", kHill, 1.f, 1.f},
        CurveCase{"hill second segment middle", kHill, 2.f, 0.75f},
        CurveCase{"hill clamped", kHill, 5.f, 0.5f},
        // h00*0 + h10*1*3 + h01*1 at s = 0.5: 0.125*3 + 0.5.
        CurveCase{"steep tangent", kSteep, 0.5f, 0.875f}),
    [](const ::testing::TestParamInfo<CurveCase>& info) {
        // gtest allows only letters, digits and underscores in test names, so "ramp start" becomes
        // "ramp_start". Names must still be unique after this replacement.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(AnimationCurveRecord, ReadsKeysFromJson) {
    AnimationCurve curve;
    ReadContext ctx;
    // The first key leaves out its tangents, and the record must still read without error.
    json j = json::parse(R"({"keys": [{"time": 0, "value": 1}, {"time": 2, "value": 3,
                                       "inTangent": 1, "outTangent": 1}]})");
    ASSERT_TRUE(ReadRecord(TypeOf<AnimationCurve>(), &curve, j, ctx)) << ctx.error;
    ASSERT_EQ(curve.keys.size(), 2u);
    EXPECT_FLOAT_EQ(curve.keys[1].inTangent, 1.f);
    // At a key's own time the result is that key's value, whatever its tangents are.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.f), 1.f);
    EXPECT_FLOAT_EQ(curve.Evaluate(2.f), 3.f);
}

}  // namespace
