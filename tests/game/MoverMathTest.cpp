/*
 * Checks two static helpers of FirstPersonController with tables of inputs and results, without an
 * engine or a level.
 */
#include <gtest/gtest.h>

#include "game/player/FirstPersonController.h"

// One full turn at most is added or taken away before the clamp: -400 becomes -40, but -800
// becomes only -440 and is clamped to -90.
TEST(MoverMath, ClampAngleWrapsOnceThenClamps) {
    struct Row {
        float angle, min, max, expected;
    };
    for (Row r : {Row{45, -90, 90, 45}, Row{120, -90, 90, 90}, Row{-400, -90, 90, -40},
                  Row{400, -90, 90, 40}, Row{-800, -90, 90, -90}, Row{370, -360, 360, 10}}) {
        SCOPED_TRACE(r.angle);
        EXPECT_FLOAT_EQ(FirstPersonController::ClampAngle(r.angle, r.min, r.max), r.expected);
    }
}

// 0.0625 gives 62.5 thousandths and goes down to the even 62, while 0.1875 gives 187.5 and goes up
// to the even 188.
TEST(MoverMath, SpeedRoundsToThreeDecimalsWithHalvesToEven) {
    struct Row {
        double speed, expected;
    };
    // n/16 values are exact in binary, so x1000 lands exactly on a half.
    for (Row r : {Row{1.23449, 1.234}, Row{1.2346, 1.235}, Row{0.0625, 0.062}, Row{0.1875, 0.188},
                  Row{0.3125, 0.312}, Row{3.0004, 3.0}}) {
        SCOPED_TRACE(r.speed);
        EXPECT_NEAR(FirstPersonController::RoundSpeed(static_cast<float>(r.speed)), r.expected,
                    1e-6);
    }
}
