#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/input/ScriptedInput.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/player/FootSteps.h"
#include "game/player/ItemSway.h"
#include "game/player/PlayerInputs.h"

using namespace engine;
using namespace game_testing;

class Sway : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        sway = &Get<ItemSway>("Player/CameraRoot/Camera/Hand");
        input = &Get<PlayerInputs>("Player");
        input->cursorInputForLook = false;  // keep the look value we set
    }
    // The sway's tuning is the designer's and not public: set it as the scene would.
    void Tune(const char* field, float value) {
        ReadContext ctx;
        ASSERT_TRUE(TypeOf<ItemSway>().FindField(field)->read(static_cast<Component*>(sway),
                                                              json(value), ctx));
    }
    float Tilt() const { return math::Angle(sway->transform().localRotation(), math::Identity()); }
    ItemSway* sway = nullptr;
    PlayerInputs* input = nullptr;
};

TEST_F(Sway, TiltsAgainstTheTurnAndSettlesBackWhenTheLookStops) {
    Tune("smooth", 8.f);
    Tune("multiplier", 2.f);
    input->look = Vec2(5.f, 0.f);
    Step(30);
    // Toward 10 degrees about the up axis: after half a second nearly all the way.
    EXPECT_NEAR(Tilt(), 10.f, 0.3f);
    EXPECT_GT((sway->transform().localRotation() * math::Forward()).x, 0.1f);
    input->look = Vec2(0.f);
    Step(60);
    EXPECT_LT(Tilt(), 0.05f);
}

TEST_F(Sway, WithNoSmoothingTheViewModelNeverMoves) {
    Tune("smooth", 0.f);
    Tune("multiplier", 2.f);
    input->look = Vec2(20.f, -15.f);
    Step(60);
    EXPECT_EQ(Tilt(), 0.f);
}

class Steps : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        steps = &Get<FootSteps>("Player");
        Audio::Get().nullBackend()->ClearPlays();
    }
    void TearDown() override {
        ScriptedInput::ReleaseAll();
        LevelTest::TearDown();
    }
    // Steps only: the level has other sounds (the monster, the ambience).
    int Played() const {
        int n = 0;
        for (const PlayRecord& p : Audio::Get().nullBackend()->plays())
            n += p.source == "Player/Steps";
        return n;
    }
    FootSteps* steps = nullptr;
};

TEST_F(Steps, TheThresholdSpeedMustBeExceeded) {
    // The mover walks at 4 units a second once it has sped up.
    ScriptedInput::HoldKey(119, true);
    Run(0.5f);
    steps->walkingSpeedThreshold = 4.01f;
    Audio::Get().nullBackend()->ClearPlays();
    Run(1.5f);
    EXPECT_EQ(Played(), 0);
    EXPECT_EQ(steps->stepTimer, 0.f);
    steps->walkingSpeedThreshold = 3.99f;
    Run(1.1f);
    EXPECT_EQ(Played(), 2);
}

TEST_F(Steps, SprintShortensTheIntervalWithoutRestartingTheTimer) {
    ScriptedInput::HoldKey(119, true);
    while (Played() == 0) Step();
    Run(0.4f);  // past the running interval, short of the walking one
    float before = steps->stepTimer;
    ASSERT_GT(before, 0.3f);
    ASSERT_EQ(Played(), 1);
    ScriptedInput::HoldKey(304, true);
    Step();  // the sprint key is read at the start of the frame: the step comes at once
    EXPECT_EQ(Played(), 2);
    EXPECT_EQ(steps->stepTimer, 0.f);
    EXPECT_FLOAT_EQ(steps->stepInterval, 0.3f);
}

TEST_F(Steps, AnEmptyClipListPlaysNothing) {
    steps->footstepSounds.clear();
    ScriptedInput::HoldKey(119, true);
    Run(2.f);
    EXPECT_EQ(Played(), 0);
    EXPECT_GT(steps->stepTimer, 0.f) << "the clock runs on";
}
