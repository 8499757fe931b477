/*
 * Checks how a DrovikZone totals the valuables lying in its box and banks them when its pipe comes
 * down. Each counting test holds valuables still inside the box, steps frames past a counting tick
 * and reads the zone's list and total. The banking tests go on through ExtractUsingPipe or the
 * exit button, and set CurrentValue beforehand so that the expected sum is known.
 */
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/GameManager.h"
#include "game/level/UI_Manager.h"
#include "game/valuables/DrovikZone.h"
#include "game/valuables/ExitButton.h"
#include "game/valuables/ValueableObject.h"

using namespace engine;
using namespace game_testing;

class Extraction : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        zone = &Get<DrovikZone>("Env/ExtractionZone");
    }
    // Puts a valuable at rest inside the zone's box.
    ValueableObject& Drop(const std::string& path, Vec3 offset = Vec3(0)) {
        ValueableObject& v = Get<ValueableObject>(path);
        // Kinematic, so gravity and contacts cannot carry it out of the box between ticks.
        v.rb->isKinematic = true;
        v.transform().SetPosition(zone->transform().position() + Vec3(0, 0.5f, 0) + offset);
        return v;
    }
    DrovikZone* zone = nullptr;
};

TEST_F(Extraction, CountsEachValuableOnceAndNotChildCollidersWithoutOne) {
    Drop("Env/Golden Vase");
    ValueableObject& clock = Drop("Env/Old Clock", Vec3(0.8f, 0, 0));
    // A second collider on the clock's own object, and a collider on a child of it.
    clock.gameObject().AddComponent<BoxCollider>();
    GameObject& child = Make("Handle");
    child.SetLayer(LayerMask::NameToLayer("Valuable"));
    child.transform().SetParent(&clock.transform(), false);
    child.AddComponent<BoxCollider>();
    Run(1.05f);
    ASSERT_EQ(zone->ObjectsInZone.size(), 2u);
    // 350 for the vase and 200 for the clock. Counting the clock once per collider would add 200
    // for each extra one.
    EXPECT_EQ(zone->value(), 550);
    EXPECT_EQ(zone->ValueText->text, "550 $");
    EXPECT_TRUE(zone->ButtonHud->activeSelf());
}

// In a box turned by 45 degrees this offset would lie 1.35 * sqrt(2), about 1.91, along one axis
// and 0 along the other.
TEST_F(Extraction, TheBoxIgnoresTheZonesRotation) {
    zone->transform().SetRotation(math::FromEuler({0, 45, 0}));
    // Inside the world-aligned box near its corner, outside the turned one.
    Drop("Env/Globe", Vec3(1.35f, 0, 1.35f));
    Run(1.05f);
    EXPECT_EQ(zone->value(), 160);
}

TEST_F(Extraction, AValuableCarriedOutAfterTheCountIsStillBanked) {
    ValueableObject& vase = Drop("Env/Golden Vase");
    GameManager::instance->CurrentValue = 100;
    // The limit of 90 frames ends the loop even if no tick ever counts the vase.
    for (int i = 0; i < 90 && zone->ObjectsInZone.empty(); ++i) Step();  // to a counting tick
    Step(30);
    zone->ExtractUsingPipe();
    // 30 + 42 = 72 frames after the first count, so a tick 60 frames after it has passed.
    Step(42);                                          // the next tick has counted it again
    vase.transform().SetPosition(Vec3(-12, 0.5f, 0));  // out of the box before the pipe comes down
    Step(25);
    // 100 held before plus the vase's 350, although the vase has left the box.
    EXPECT_EQ(GameManager::instance->CurrentValue, 450);
    EXPECT_FALSE(vase.gameObject().activeSelf());
}

TEST_F(Extraction, AnEmptyZoneBanksNothingAndStillUnlocksTheButton) {
    ExitButton& button = *zone->exitBtn;
    GameManager::instance->CurrentValue = 40;
    button.Interact(nullptr);
    EXPECT_FALSE(button.canInteract);
    // Long enough for the whole pipe trip, after which the button accepts a press again.
    Run(4.05f);
    EXPECT_TRUE(button.canInteract);
    EXPECT_EQ(GameManager::instance->CurrentValue, 40);
    EXPECT_EQ(UI_Manager::instance->CurrentAmount->text, "<color=green>$</color>40");
    EXPECT_FALSE(UI_Manager::instance->WinPanel->activeSelf());
}

TEST_F(Extraction, ThePipeGoesDownAndComesBackUp) {
    Transform& pipe = *zone->Pipe;
    Vec3 up = pipe.position();
    Vec3 down = zone->PipeTarget->position();
    zone->ExtractUsingPipe();
    Run(1.5f);
    EXPECT_VEC3_NEAR(pipe.position(), down, 1e-3);
    Run(3.f);
    EXPECT_VEC3_NEAR(pipe.position(), up, 1e-3);
}
