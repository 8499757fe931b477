/*
 * Builds small scenes out of boxes, walks a capsule-shaped player through them and checks where it
 * ends up, what flags, grounded state and velocity it reports, and which hit calls reach its
 * object. A test places its geometry, makes the player, then alternates one engine frame with one
 * move; the frame comes first because the velocity is worked out from that frame's time. The
 * contact log made along with the player is shared with the tests through a fixture pointer. Step
 * heights and ramp angles run as tables of cases over one test body each.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"

using namespace engine;
using namespace engine::testing;

class Controller : public PhysicsTest {
protected:
    // A player 2 high and 0.5 in radius whose feet are at its object's position.
    CharacterController& Player(const Vec3& feet = Vec3(0.f)) {
        GameObject& player = Make("Player");
        player.transform().SetPosition(feet);
        auto& controller = player.AddComponent<CharacterController>();
        // Raising the centre by 1 makes the 2 high capsule span y 0 to 2 above the object's
        // position, so a position can be read directly as the feet.
        controller.center = {0.f, 1.f, 0.f};
        // The log has to sit on the controller's own object to receive its hit calls. The pointer
        // is null until a player is made, and a second player would replace it.
        log = &player.AddComponent<ContactLog>();
        return controller;
    }
    // Frames of walking with a little gravity, as a mover does.
    void Walk(CharacterController& controller, const Vec3& perFrame, int frames) {
        // Each pass ends with a move, so flags, grounded state and velocity read after the loop
        // describe the last move. The downward 0.05 is added to every move, so 30 frames can lower
        // an unsupported player by 1.5.
        for (int i = 0; i < frames; ++i) {
            Step(1);
            controller.Move(perFrame + Vec3(0.f, -0.05f, 0.f));
        }
    }
    Vec3 Feet(const CharacterController& controller) { return controller.transform().position(); }
    ContactLog* log = nullptr;
    // The gap the position checks accept between the capsule and a surface; the checks add 1e-3 on
    // top for rounding.
    static constexpr float kSkin = 0.08f;
};

TEST_F(Controller, StandsGroundedOnAFloor) {
    Floor(0.f);
    CharacterController& controller = Player({0.f, 0.5f, 0.f});
    EXPECT_FALSE(controller.isGrounded());
    // The drop of 0.5 takes about 10 frames at 0.05 each. The other 20 keep pressing down, which
    // must not push the player into the floor.
    Walk(controller, Vec3(0.f), 30);
    EXPECT_TRUE(controller.isGrounded());
    EXPECT_TRUE(Any(controller.collisionFlags(), CollisionFlags::Below));
    // Together the two bounds let the feet hover up to 0.081 above the floor but sink no more than
    // 0.001 into it.
    EXPECT_NEAR(Feet(controller).y, 0.f, kSkin + 1e-3f);
    EXPECT_GE(Feet(controller).y, -1e-3f);
    controller.Move({0.f, 1.f, 0.f});
    EXPECT_FALSE(controller.isGrounded()) << "a move up off the floor";
}

struct StepCase {
    const char* name;
    float height;
    bool climbs;
};

class Steps_ : public Controller, public ::testing::WithParamInterface<StepCase> {};

TEST_P(Steps_, AreWalkedUpOnlyWhenLowerThanTheStepOffset) {
    Floor(0.f);
    float h = GetParam().height;
    // A centre at half the height rests the box on the floor with its top at y = h, and it reaches
    // from x = 1 to x = 5.
    Box("Step", {3.f, h / 2.f, 0.f}, {4.f, h, 4.f});  // its near face at x = 1
    CharacterController& controller = Player();
    // The table straddles this default, with 0.25 just under it and 0.35 just over. With another
    // default the expected results would no longer fit, so the test stops here.
    ASSERT_FLOAT_EQ(controller.stepOffset, 0.3f);
    // 80 frames ask for 4 units along X. A climbing player gets past x = 3 and is still over the
    // step, while a blocked one stops one radius short of the face, at 1 - 0.5 = 0.5.
    Walk(controller, {0.05f, 0.f, 0.f}, 80);
    if (GetParam().climbs) {
        EXPECT_GT(Feet(controller).x, 3.f);
        EXPECT_NEAR(Feet(controller).y, h, kSkin + 1e-3f);
        EXPECT_TRUE(controller.isGrounded());
    } else {
        EXPECT_NEAR(Feet(controller).x, 1.f - 0.5f, kSkin + 1e-3f) << "stopped at the face";
        EXPECT_NEAR(Feet(controller).y, 0.f, kSkin + 1e-3f);
        EXPECT_TRUE(Any(controller.collisionFlags(), CollisionFlags::Sides));
    }
}

// The last argument names each test after its row, so the names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, Steps_,
                         ::testing::Values(StepCase{"Low", 0.1f, true},
                                           StepCase{"Middle", 0.25f, true},
                                           StepCase{"JustTooHigh", 0.35f, false},
                                           StepCase{"High", 0.6f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Controller, SlidesAlongAWallItWalksInto) {
    Floor(0.f);
    Box("Wall", {0.f, 1.f, 2.f}, {20.f, 2.f, 1.f});  // its face at z = 1.5
    CharacterController& controller = Player();
    // 60 frames ask for 3 units along both X and Z. Z is blocked at 1.5 - 0.5 = 1 after about 20
    // frames, yet X must still pass 2.5, so losing the blocked part may not cost the free part.
    Walk(controller, {0.05f, 0.f, 0.05f}, 60);
    EXPECT_NEAR(Feet(controller).z, 1.5f - 0.5f, kSkin + 1e-3f);
    EXPECT_GT(Feet(controller).x, 2.5f) << "keeps moving along the wall";
    EXPECT_TRUE(Any(controller.collisionFlags(), CollisionFlags::Sides));
}

TEST_F(Controller, ReportsItsVelocityAsTheLastMoveOverTheFrameTime) {
    Floor(0.f);
    CharacterController& controller = Player();
    Walk(controller, Vec3(0.f), 10);
    // With a frame of 0.05 s the move gives 0.2 / 0.05 = 4 and -0.1 / 0.05 = -2.
    Step(1, 0.05f);
    controller.Move({0.2f, 0.f, -0.1f});
    EXPECT_VEC3_NEAR(controller.velocity(), Vec3(4.f, 0.f, -2.f), 1e-3f);

    Box("Wall", {1.5f, 1.f, 0.f}, {1.f, 2.f, 10.f});  // its face at x = 1
    // The player starts at x = 0.2 and is stopped near 0.5, so the later moves of the ten get
    // nowhere and the last one must report no speed.
    Walk(controller, {0.2f, 0.f, 0.f}, 10);
    EXPECT_NEAR(controller.velocity().x, 0.f, 1e-3f) << "the actual motion, not the asked one";

    Time::SetTimeScale(0.f);
    Step(1);
    controller.Move({0.f, 0.f, 0.3f});
    // No division by a zero frame time.
    EXPECT_VEC3_NEAR(controller.velocity(), Vec3(0.f), 0.f);
}

TEST_F(Controller, CallsTheHitCallForWhatItTouchesWithTheMoveDirection) {
    Floor(0.f);
    GameObject& crate = Box("Crate", {2.f, 0.5f, 0.f});
    Rigidbody& body = Body(crate);
    CharacterController& controller = Player();
    Walk(controller, Vec3(0.f), 10);
    // Settling on the floor has already logged hits. Clearing them leaves those of the single move
    // below, which the count of one per collider relies on.
    log->hits.clear();
    controller.Move({3.f, 0.f, 0.f});

    // Points into the log's vector, so it holds only while no further hit is added.
    const ControllerColliderHit* crateHit = nullptr;
    for (const auto& hit : log->hits)
        if (hit.gameObject.get() == &crate) crateHit = &hit;
    ASSERT_NE(crateHit, nullptr);
    EXPECT_EQ(crateHit->controller.get(), &controller);
    EXPECT_EQ(crateHit->rigidbody.get(), &body);
    // The direction has unit length: a move of 3 along X is reported as 1.
    EXPECT_VEC3_NEAR(crateHit->moveDirection, Vec3(1.f, 0.f, 0.f), 1e-5f);
    EXPECT_NEAR(crateHit->normal.x, -1.f, 0.05f);
    EXPECT_NEAR(crateHit->point.x, 1.5f, 0.02f);
    int crateHits = 0;
    for (const auto& hit : log->hits) crateHits += hit.gameObject.get() == &crate;
    EXPECT_EQ(crateHits, 1) << "once per collider and move";

    // The asked move is level, yet the floor hit must carry a direction pointing almost straight
    // down. If the floor was hit more than once, the last hit decides.
    bool floorBelow = false;
    for (const auto& hit : log->hits)
        if (hit.gameObject->name() == "Floor") floorBelow = hit.moveDirection.y < -0.99f;
    EXPECT_TRUE(floorBelow) << "the floor is met on the way down";
}

TEST_F(Controller, DoesNotPushBodiesByItself) {
    Floor(0.f);
    GameObject& crate = Box("Crate", {2.f, 0.5f, 0.f});
    Body(crate);
    CharacterController& controller = Player();
    // The crate settles before its position is noted, so a later change can only come from the
    // walk.
    Steps(30);
    Vec3 before = crate.transform().position();
    // The walk asks for 4 units but the crate's face is at x = 1.5, so the player's centre may not
    // get past 1.0. The steps after it give a delayed push time to show.
    Walk(controller, {0.1f, 0.f, 0.f}, 40);
    Steps(10);
    EXPECT_VEC3_NEAR(crate.transform().position(), before, 0.01f);
    EXPECT_LT(Feet(controller).x, 1.5f - 0.5f + 0.01f);
}

TEST_F(Controller, WhileDisabledItsTransformIsSetFreelyAndItGoesOnFromThere) {
    Floor(0.f);
    CharacterController& controller = Player();
    Walk(controller, Vec3(0.f), 5);
    controller.SetEnabled(false);
    EXPECT_EQ(controller.Move({5.f, 0.f, 0.f}), CollisionFlags::None);
    EXPECT_NEAR(Feet(controller).x, 0.f, 1e-5f) << "a switched-off controller does not move";
    controller.transform().SetPosition({10.f, 0.f, 4.f});
    // The sphere spans y 0.8 to 1.2 where the player stood, clear of the floor, so only a capsule
    // left behind could be found.
    EXPECT_FALSE(Physics::CheckSphere({0.f, 1.f, 0.f}, 0.2f)) << "nor stays in the world";
    controller.SetEnabled(true);
    // One move of 0.1 from x = 10 must give 10.1, which shows that the position set while disabled
    // is taken up instead of the old one.
    Walk(controller, {0.1f, 0.f, 0.f}, 1);
    EXPECT_NEAR(Feet(controller).x, 10.1f, 1e-3f);
    EXPECT_NEAR(Feet(controller).z, 4.f, 1e-3f);
}

TEST_F(Controller, ItsCapsuleFollowsTheObjectsScale) {
    Floor(0.f);
    Box("Shelf", {3.f, 2.f, 0.f}, {2.f, 1.f, 4.f});  // from y 1.5 up, its face at x = 2
    CharacterController& controller = Player();
    // Asks for 3 units, but a capsule 2 high meets the shelf's underside level at 1.5 and stops
    // near x = 2 - 0.5 = 1.5.
    Walk(controller, {0.05f, 0.f, 0.f}, 60);
    EXPECT_LT(Feet(controller).x, 1.6f) << "too tall to pass under";
    // The scale halves the centre as well as the height, so the capsule spans y 0 to 1 with its
    // feet still on the floor, and clears the shelf.
    controller.transform().SetLocalScale({1.f, 0.5f, 1.f});
    Walk(controller, {0.05f, 0.f, 0.f}, 60);
    EXPECT_GT(Feet(controller).x, 3.f) << "crouched, it fits";
    // The probes test the new shape: y = 0.5 is its middle, while 1.3 lies above its top at 1 and
    // the sphere there still ends below the shelf level of 1.5.
    EXPECT_TRUE(Physics::CheckSphere({Feet(controller).x, 0.5f, 0.f}, 0.1f));
    EXPECT_FALSE(Physics::CheckSphere({Feet(controller).x, 1.3f, 0.f}, 0.1f));
}

TEST_F(Controller, IsAColliderOfItsObjectForQueriesAndTriggers) {
    CharacterController& controller = Player({0.f, 0.f, 0.f});
    controller.gameObject().SetLayer(6);
    GameObject& volume = Box("Volume", {0.f, 1.f, 3.f}, Vec3(2.f));
    volume.GetComponent<BoxCollider>()->isTrigger = true;
    auto& volumeLog = volume.AddComponent<ContactLog>();
    auto found = Physics::OverlapSphere({0.f, 1.f, 0.f}, 0.1f, LayerMask::Of(6));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].get(), &controller);
    Step(1);
    // The move puts the player in the middle of the volume. The call is looked for after two more
    // physics steps, and a count of 1 also shows that staying inside does not repeat it.
    controller.Move({0.f, 0.f, 3.f});
    Steps(2);
    EXPECT_EQ(volumeLog.Count("trigger enter Player"), 1);
}

struct SlopeCase {
    const char* name;
    float degrees;
    bool climbs;
};

class Slopes : public Controller, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(Slopes, AreClimbedOnlyUpToTheSlopeLimit) {
    Floor(0.f);
    // A long ramp rising along +X from x = 1.
    GameObject& ramp = Make("Ramp");
    float a = GetParam().degrees * math::kDeg2Rad;
    Vec3 size{10.f, 0.5f, 6.f};
    Vec3 low{1.f, 0.f, 0.f};
    // The ramp's own axes after the turn: one runs up its surface, the other stands square to it.
    // At 20 degrees they are about (0.94, 0.34) and (-0.34, 0.94).
    Vec3 along{std::cos(a), std::sin(a), 0.f}, up{-std::sin(a), std::cos(a), 0.f};
    // Going half the length up the slope and half the thickness below it places the box so that
    // its top face, not its centre, starts at x = 1 on the floor.
    ramp.transform().SetPosition(low + along * (size.x / 2.f) - up * (size.y / 2.f));
    ramp.transform().SetRotation(math::AngleAxis(GetParam().degrees, {0.f, 0.f, 1.f}));
    ramp.AddComponent<BoxCollider>().size = size;
    CharacterController& controller = Player();
    // 100 frames ask for 5 units, of which the first is level floor. On the 20 degree ramp x = 4
    // is already 3 * tan(20) = 1.09 high, comfortably over the 0.8 checked.
    Walk(controller, {0.05f, 0.f, 0.f}, 100);
    if (GetParam().climbs)
        EXPECT_GT(Feet(controller).y, 0.8f);
    else
        EXPECT_LT(Feet(controller).y, 0.4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, Slopes,
                         ::testing::Values(SlopeCase{"Gentle", 20.f, true},
                                           SlopeCase{"Steep", 60.f, false}),
                         [](const auto& info) { return std::string(info.param.name); });
