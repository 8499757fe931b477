/*
 * Checks the grab beam: taking a body, holding it, throwing it and giving its physics settings
 * back. A test places the player with FaceBody or FacePoint, holds the grab key and steps a few
 * frames so that input and physics can both act. It then reads the controller's m_grabbing and
 * m_applyImpulse flags and the body's own settings. The key stays down until HoldGrab(false), and
 * a frame must run after that for the release to be noticed.
 */
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/GameManager.h"
#include "game/player/PlayerInputs.h"
#include "game/valuables/GrabController.h"
#include "game/valuables/ValueableObject.h"

using namespace engine;
using namespace game_testing;

class Grab : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        beam = &Get<GrabController>("Player");
        player = &Find("Player");
    }
    // Stands the player before a body and looks straight at it.
    void FaceBody(Rigidbody& body, float distance = 2.f) {
        FacePoint(body.transform().position(), distance);
    }
    // Moves the player along the present horizontal line of sight to `distance` from the target,
    // keeping the player's height. The target must not be straight above or below the camera,
    // since the flat direction would then have no length.
    void FacePoint(Vec3 target, float distance) {
        Transform& cam = *beam->CastPoint;
        Vec3 eye = cam.position();
        Vec3 flat = Vec3(target.x, 0, target.z) - Vec3(eye.x, 0, eye.z);
        Vec3 dir = math::Normalized(flat);
        Vec3 stand = Vec3(target.x, player->transform().position().y, target.z) - dir * distance;
        // The player moves and turns before the camera is aimed, because the final aim is worked
        // out from the camera's new position.
        player->transform().SetPosition(stand);
        player->transform().SetRotation(math::LookRotation(dir));
        // Aim the camera itself at the body's centre.
        cam.SetRotation(math::LookRotation(target - cam.position()));
    }
    void HoldGrab(bool held) { ScriptedInput::HoldKey(101, held); }
    GrabController* beam = nullptr;
    GameObject* player = nullptr;
};

TEST_F(Grab, HoldingGivesTheBeamsSettingsAndReleaseGivesTheBodysOwnBack) {
    ValueableObject& vase = Get<ValueableObject>("Env/Golden Vase");
    Rigidbody& body = *vase.rb;
    // Values unlike the beam's own, so that a missed restore shows up after the release.
    body.drag = 0.3f;
    body.angularDrag = 0.7f;
    FaceBody(body);
    HoldGrab(true);
    Step(2);
    ASSERT_TRUE(beam->m_grabbing);
    EXPECT_FALSE(body.useGravity);
    EXPECT_FLOAT_EQ(body.drag, 10.f);
    // A free body is held without spinning; a hinged one keeps its rotation free, as the door test
    // below shows.
    EXPECT_EQ(body.constraints, RigidbodyConstraints::FreezeRotation);
    EXPECT_EQ(GameManager::instance->currentItem.get(), &vase);
    HoldGrab(false);
    Step(2);
    EXPECT_FALSE(beam->m_grabbing);
    EXPECT_TRUE(body.useGravity);
    EXPECT_FLOAT_EQ(body.drag, 0.3f);
    EXPECT_FLOAT_EQ(body.angularDrag, 0.7f);
    EXPECT_EQ(body.constraints, RigidbodyConstraints::None);
}

// The throw request is a flag that only a physics step uses up, so it outlives the hold in which
// it was made.
TEST_F(Grab, AThrowRequestedBeforeAReleaseThrowsTheNextBodyTaken) {
    Rigidbody& vase = *Get<ValueableObject>("Env/Golden Vase").rb;
    FaceBody(vase);
    HoldGrab(true);
    Time::SetTimeScale(0.f);  // no physics step: the request must wait
    Step(2);
    ScriptedInput::PressMouse(1);
    Step();
    HoldGrab(false);
    Step();
    // The vase is already released, yet the request still waits for a body.
    EXPECT_TRUE(beam->m_applyImpulse);
    EXPECT_FALSE(beam->m_grabbing);
    Time::SetTimeScale(1.f);
    Rigidbody& globe = *Get<ValueableObject>("Env/Globe").rb;
    FaceBody(globe);
    HoldGrab(true);
    Step(3);
    // Within three frames the globe is taken, thrown by the old request and released, though the
    // key is still down.
    EXPECT_FALSE(beam->m_applyImpulse);
    EXPECT_FALSE(beam->m_grabbing);
    EXPECT_GT(glm::length(globe.velocity()), 15.f);
    EXPECT_TRUE(globe.useGravity);  // settings given back after the throw
}

TEST_F(Grab, AThrowWhileGrabStaysHeldFliesUntilGrabIsLetGo) {
    Rigidbody& vase = *Get<ValueableObject>("Env/Golden Vase").rb;
    FaceBody(vase, 1.5f);
    HoldGrab(true);
    Step(2);
    ScriptedInput::PressMouse(1);
    Step(3);
    ASSERT_FALSE(beam->m_grabbing);
    Step(10);  // grab still held: nothing is taken again
    EXPECT_FALSE(beam->m_grabbing);
    HoldGrab(false);
    // The controller has to see a frame with the key up before it will take a body again.
    Step();
    // The thrown vase has moved, so the player must be placed anew.
    FaceBody(vase);
    HoldGrab(true);
    Step(2);
    EXPECT_TRUE(beam->m_grabbing);
}

TEST_F(Grab, AHingedBodyIsTurnedByForceWithFreeRotation) {
    Rigidbody& door = Get<Rigidbody>("Env/CabinetDoor");
    Quat before = door.transform().rotation();
    FacePoint(door.transform().TransformPoint(Vec3(0.7f, 0, 0)), 1.6f);  // near the free edge
    HoldGrab(true);
    Step(2);
    ASSERT_TRUE(beam->m_grabbing);
    EXPECT_EQ(door.constraints, RigidbodyConstraints::None);
    // Pull the grabbed edge toward the player: the door swings open about its hinge.
    ScriptedInput::Scroll(-1.f);
    Run(1.f);
    EXPECT_GT(math::Angle(before, door.transform().rotation()), 5.f);
    // The door's position hardly changes while its angle does: it has turned about the hinge and
    // was not dragged away.
    EXPECT_VEC3_NEAR(door.transform().position(), Vec3(13.5f, 1.f, 2.62f), 0.05f);
}

TEST_F(Grab, ABodyDestroyedDuringAHoldEndsItCleanly) {
    ValueableObject& vase = Get<ValueableObject>("Env/Golden Vase");
    FaceBody(*vase.rb);
    HoldGrab(true);
    Step(2);
    ASSERT_TRUE(beam->m_grabbing);
    Destroy(&vase.gameObject());
    // Capture starts after the destruction, so it counts errors from the frames in which the
    // controller finds its body gone.
    LogCapture log;
    Step(3);
    EXPECT_FALSE(beam->m_grabbing);
    // The hit point object must not go down with the body. The globe grab below shows that a later
    // hold still works.
    EXPECT_TRUE(beam->m_hitPointObject.alive());
    EXPECT_EQ(log.ErrorCount(), 0);
    HoldGrab(false);
    Step();
    Rigidbody& globe = *Get<ValueableObject>("Env/Globe").rb;
    FaceBody(globe);
    HoldGrab(true);
    Step(2);
    EXPECT_TRUE(beam->m_grabbing);
}
