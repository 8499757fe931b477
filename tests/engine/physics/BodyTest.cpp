/*
 * Checks rigid body behaviour by building small scenes, advancing them by fixed physics steps of
 * 0.02 s and comparing poses and velocities with worked-out values or bounds. Many tests use a
 * floating body, free of gravity and contacts, so that only the change under test can move it.
 * Freeze constraints and force modes run as parameter tables on fixtures derived from Bodies.
 * Order matters throughout: a change made by code generally reaches the simulation at the next
 * step, so tests set values first, then step, then read.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/Physics.h"

using namespace engine;
using namespace engine::testing;

class Bodies : public PhysicsTest {
protected:
    // A free box far from anything, without gravity.
    Rigidbody& Floating(const Vec3& position = Vec3(0.f, 10.f, 0.f), float mass = 1.f) {
        Rigidbody& body = Body(Box("Floating", position), mass);
        // Gravity and angular drag are off so that a velocity given by a test stays constant
        // unless the test itself changes it.
        body.useGravity = false;
        body.angularDrag = 0.f;
        return body;
    }
};

TEST_F(Bodies, ABoxDroppedOnAFloorComesToRestOnIt) {
    Floor(0.f);
    GameObject& box = Box("Box", {0.f, 3.f, 0.f});
    Rigidbody& body = Body(box);
    Steps(5);
    // Five steps last 0.1 s, a fall of about 0.06 m from 3, which is only just past this bound.
    EXPECT_LT(box.transform().position().y, 2.95f) << "falls";
    Steps(200);
    // The box is 1 m high, so at rest its centre lies 0.5 above the floor's top.
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.03f);
    EXPECT_LT(math::Magnitude(body.velocity()), 0.05f);
}

TEST_F(Bodies, ObjectScaleScalesTheShapeItRestsOn) {
    Floor(0.f);
    GameObject& box = Box("Big", {0.f, 3.f, 0.f});
    box.transform().SetLocalScale({2.f, 3.f, 2.f});
    Body(box);
    Steps(200);
    // Scaled to a height of 3, the box rests with its centre at 1.5; an unscaled shape would sink
    // to 0.5.
    EXPECT_NEAR(box.transform().position().y, 1.5f, 0.04f);
}

// The flags state which axes must show movement, and whether the body must turn, after the run
// with the given velocity and spin.
struct FreezeCase {
    const char* name;
    RigidbodyConstraints constraints;
    Vec3 velocity, spin;
    bool xMoves, yMoves, zMoves, turns;
};

class FreezeConstraints : public Bodies, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(FreezeConstraints, HoldTheFrozenAxesAndFreeTheRest) {
    const FreezeCase& c = GetParam();
    Rigidbody& body = Floating();
    // Gravity stays on in all rows, so Y moves unless it is frozen, even where the row gives no
    // vertical velocity.
    body.useGravity = true;
    body.constraints = c.constraints;
    body.SetVelocity(c.velocity);
    body.SetAngularVelocity(c.spin);
    Vec3 start = body.transform().position();
    // 25 steps are 0.5 s: a speed of 2 covers 1 m and gravity more than 1 m, both far above the
    // 0.1 threshold.
    Steps(25);
    Vec3 moved = body.transform().position() - start;
    // Compares two booleans, so a frozen axis that moves and a free axis that stays both fail.
    EXPECT_EQ(std::abs(moved.x) > 0.1f, c.xMoves) << moved.x;
    EXPECT_EQ(std::abs(moved.y) > 0.1f, c.yMoves) << moved.y;
    EXPECT_EQ(std::abs(moved.z) > 0.1f, c.zMoves) << moved.z;
    EXPECT_EQ(math::Angle(body.transform().rotation(), math::Identity()) > 1.f, c.turns);
}

// The last two rows share the same yaw spin and differ only in the frozen axis, which shows that
// freezing X does not also stop Y. The row names become test names, so they must be unique and
// hold only characters gtest accepts.
INSTANTIATE_TEST_SUITE_P(
    Cases, FreezeConstraints,
    ::testing::Values(
        FreezeCase{
            "None", RigidbodyConstraints::None, {2, 0, 2}, {0, 2, 0}, true, true, true, true},
        FreezeCase{"PositionX",
                   RigidbodyConstraints::FreezePositionX,
                   {2, 0, 2},
                   {0, 0, 0},
                   false,
                   true,
                   true,
                   false},
        FreezeCase{"PositionYHoldsAgainstGravity",
                   RigidbodyConstraints::FreezePositionY,
                   {0, 0, 0},
                   {0, 0, 0},
                   false,
                   false,
                   false,
                   false},
        FreezeCase{"Position",
                   RigidbodyConstraints::FreezePosition,
                   {2, 2, 2},
                   {0, 0, 0},
                   false,
                   false,
                   false,
                   false},
        FreezeCase{"RotationStopsSpin",
                   RigidbodyConstraints::FreezeRotation,
                   {0, 0, 0},
                   {3, 3, 3},
                   false,
                   true,
                   false,
                   false},
        FreezeCase{"RotationYStopsYaw",
                   RigidbodyConstraints::FreezeRotationY,
                   {0, 0, 0},
                   {0, 3, 0},
                   false,
                   true,
                   false,
                   false},
        FreezeCase{"RotationXLeavesYaw",
                   RigidbodyConstraints::FreezeRotationX,
                   {0, 0, 0},
                   {0, 3, 0},
                   false,
                   true,
                   false,
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bodies, ConstraintsAreSavedReplacedAndRestoredAsOneValue) {
    Rigidbody& body = Floating();
    body.constraints =
        RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationZ;
    // A plain value copy, so the assignment below does not alter it.
    RigidbodyConstraints saved = body.constraints;
    body.constraints = RigidbodyConstraints::FreezeRotation;
    body.SetVelocity({0.f, 3.f, 0.f});
    Steps(10);
    // At speed 3, ten steps cover 0.6 m, so a free body reaches about 10.6.
    EXPECT_GT(body.transform().position().y, 10.3f) << "the replacement leaves Y free";
    body.constraints = saved;
    // Read afresh, because the body has moved while Y was free.
    float y = body.transform().position().y;
    // Given a velocity again so that the restored freeze has something to hold back.
    body.SetVelocity({0.f, 3.f, 0.f});
    Steps(10);
    EXPECT_NEAR(body.transform().position().y, y, 1e-4f) << "the restored value freezes Y again";
}

struct ForceCase {
    const char* name;
    ForceMode mode;
    float expectedSpeed;  // after one step, mass 2, push 4 along X
};

class ForceModes : public Bodies, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, ChangeVelocityAsTheirModeSays) {
    Rigidbody& body = Floating(Vec3(0.f, 10.f, 0.f), 2.f);
    Steps(1);
    body.AddForce({4.f, 0.f, 0.f}, GetParam().mode);
    Steps(1);
    EXPECT_NEAR(body.velocity().x, GetParam().expectedSpeed, 1e-4f);
    // A push that was kept would add up: in the Force row the speed would grow from 0.04 to 0.08.
    Steps(1);
    EXPECT_NEAR(body.velocity().x, GetParam().expectedSpeed, 1e-4f) << "a push lasts one step";
}

// With mass 2 and a push of 4, Force gives 4 / 2 * 0.02 = 0.04 and Acceleration ignores the mass
// for 0.08. Impulse gives 4 / 2 = 2 with no step length involved, and VelocityChange gives the
// full 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, ForceModes,
    ::testing::Values(ForceCase{"Force", ForceMode::Force, 4.f / 2.f * 0.02f},
                      ForceCase{"Acceleration", ForceMode::Acceleration, 4.f * 0.02f},
                      ForceCase{"Impulse", ForceMode::Impulse, 4.f / 2.f},
                      ForceCase{"VelocityChange", ForceMode::VelocityChange, 4.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bodies, ForceAtAPointOffTheCentreAlsoTurnsTheBody) {
    Rigidbody& central = Floating({-5.f, 10.f, 0.f});
    Rigidbody& offset = Floating({5.f, 10.f, 0.f});
    Steps(1);
    central.AddForceAtPosition({0.f, 0.f, 50.f}, central.position());
    // The arm of 0.5 along X and the force along Z are at right angles, so the torque is 25 about
    // the Y axis only.
    offset.AddForceAtPosition({0.f, 0.f, 50.f}, offset.position() + Vec3(0.5f, 0.f, 0.f));
    Steps(1);
    EXPECT_NEAR(math::Magnitude(central.angularVelocity()), 0.f, 1e-5f);
    EXPECT_GT(std::abs(offset.angularVelocity().y), 0.1f);
    // The point of attack must not change the linear part: both bodies gain 50 * 0.02 = 1 along Z.
    EXPECT_NEAR(offset.velocity().z, central.velocity().z, 1e-4f);
}

TEST_F(Bodies, DragAndGravityAreReadAtEveryStep) {
    Rigidbody& body = Floating();
    body.SetVelocity({5.f, 0.f, 0.f});
    Steps(10);
    // Baseline before the fields change: with no gravity, neither the speed nor the height drifts
    // over ten steps.
    EXPECT_NEAR(body.velocity().x, 5.f, 1e-4f);
    EXPECT_NEAR(body.transform().position().y, 10.f, 1e-4f);

    body.drag = 10.f;
    body.useGravity = true;
    Steps(1);
    // The step damps by 1 / (1 + drag * dt) and gravity adds -9.81 * dt.
    EXPECT_NEAR(body.velocity().x, 5.f / 1.2f, 0.01f);
    // One step of gravity gives about -0.2, and still about -0.16 if the drag damps it too, so the
    // bound holds either way.
    EXPECT_LT(body.velocity().y, -0.1f);
}

TEST_F(Bodies, WorldGravityPullsEveryBodyThatUsesGravity) {
    EXPECT_VEC3_NEAR(Physics::gravity(), Vec3(0.f, -9.81f, 0.f), 1e-6f);
    Rigidbody& falling = Floating({-5.f, 10.f, 0.f});
    falling.useGravity = true;
    Rigidbody& floating = Floating({5.f, 10.f, 0.f});
    Steps(1);
    Physics::SetGravity({0.f, 0.f, -5.f});
    Steps(50);
    // 50 steps at -5 make 5 * 50 * 0.02 = 5. The step taken under the old gravity added speed
    // along Y only, so Z starts from zero.
    EXPECT_NEAR(falling.velocity().z, -5.f, 0.05f);
    EXPECT_VEC3_NEAR(floating.velocity(), Vec3(0.f), 1e-6f);
}

TEST_F(Bodies, AKinematicBodyFollowsItsTransformAndItsParent) {
    GameObject& parent = Make("Cart");
    GameObject& box = Box("Frozen", {0.f, 1.f, 0.f});
    // The parent still stands at the origin, so the box's local and world positions agree here.
    box.transform().SetParent(&parent.transform());
    Rigidbody& body = Body(box);
    body.isKinematic = true;
    Steps(10);
    EXPECT_NEAR(box.transform().position().y, 1.f, 1e-5f) << "no gravity on a kinematic body";

    box.transform().SetPosition({3.f, 1.f, 0.f});
    Steps(1);
    EXPECT_VEC3_NEAR(body.position(), Vec3(3.f, 1.f, 0.f), 1e-5f);

    parent.transform().SetPosition({0.f, 0.f, 7.f});
    // Asked before any step: a query must already reflect the parent's move, while the body's own
    // position is compared after the next step.
    EXPECT_TRUE(Physics::CheckSphere({3.f, 1.f, 7.f}, 0.1f)) << "queries see it at once";
    Steps(1);
    EXPECT_VEC3_NEAR(body.position(), Vec3(3.f, 1.f, 7.f), 1e-5f);
}

TEST_F(Bodies, AMovingKinematicBodyPushesADynamicOne) {
    Floor(0.f);
    GameObject& pusher = Box("Pusher", {-2.f, 0.5f, 0.f});
    Body(pusher).isKinematic = true;
    GameObject& crate = Box("Crate", {0.f, 0.5f, 0.f});
    Body(crate);
    Steps(20);
    for (int i = 0; i < 50; ++i) {
        // 0.05 m per step is 2.5 m/s. The faces start 1 m apart, so the first 20 moves only close
        // the gap and the other 30 push the crate about 1.5 m.
        pusher.transform().SetPosition(pusher.transform().position() + Vec3(0.05f, 0.f, 0.f));
        Steps(1);
    }
    EXPECT_GT(crate.transform().position().x, 1.f);
}

TEST_F(Bodies, ADynamicBodyPlacedByCodeMovesThereKeepingItsVelocity) {
    Rigidbody& body = Floating();
    body.SetVelocity({1.f, 0.f, 0.f});
    Steps(5);
    body.transform().SetPosition({20.f, 4.f, 0.f});
    Steps(1);
    // The step starts from the new place and still applies the old velocity: 1 * 0.02 on top of
    // 20.
    EXPECT_VEC3_NEAR(body.transform().position(), Vec3(20.f + 0.02f, 4.f, 0.f), 1e-4f);
    EXPECT_VEC3_NEAR(body.velocity(), Vec3(1.f, 0.f, 0.f), 1e-4f);
}

TEST_F(Bodies, MovePositionAndMoveRotationTakeEffectAtTheNextStep) {
    Rigidbody& body = Floating();
    body.MovePosition({1.f, 2.f, 3.f});
    body.MoveRotation(math::FromEuler({0.f, 90.f, 0.f}));
    // Unlike a position set on the transform, the requested move is not visible until a step has
    // run.
    EXPECT_VEC3_NEAR(body.transform().position(), Vec3(0.f, 10.f, 0.f), 1e-5f);
    Steps(1);
    EXPECT_VEC3_NEAR(body.transform().position(), Vec3(1.f, 2.f, 3.f), 1e-4f);
    EXPECT_NEAR(body.transform().eulerAngles().y, 90.f, 0.01f);
}

TEST_F(Bodies, ASleepingBodyWokenByCodeMoves) {
    Floor(0.f);
    Rigidbody& body = Body(Box("Sleeper", {0.f, 0.5f, 0.f}));
    Steps(200);
    // An assertion and not an expectation, because the rest of the test would prove nothing with a
    // body that was still awake.
    ASSERT_TRUE(body.IsSleeping());
    body.SetVelocity({0.f, 4.f, 0.f});
    Steps(5);
    EXPECT_FALSE(body.IsSleeping());
    // Five steps at 4 rise 0.4 m less about 0.06 m for gravity, so the body gets from 0.5 to
    // roughly 0.84.
    EXPECT_GT(body.transform().position().y, 0.8f);
}

TEST_F(Bodies, ABodyRestingOnAFloorThatIsSwitchedOffFalls) {
    GameObject& floor = Floor(0.f);
    Rigidbody& body = Body(Box("Sleeper", {0.f, 0.5f, 0.f}));
    Steps(200);
    ASSERT_TRUE(body.IsSleeping());
    // Nothing touches the body itself, so removing its support has to wake it; left asleep, it
    // would hang in the air.
    floor.SetActive(false);
    Steps(10);
    // Ten steps fall about 0.22 m, from 0.5 to 0.28, which leaves little room for a late wake-up.
    EXPECT_LT(body.transform().position().y, 0.3f);
}

TEST_F(Bodies, BodiesOfASwitchedOffObjectStayWhereTheyAreAndIgnoreCode) {
    Rigidbody& body = Floating();
    body.useGravity = true;
    body.gameObject().SetActive(false);
    body.SetVelocity({0.f, 50.f, 0.f});
    // The velocity and the impulse must be dropped and not stored: if either came into force on
    // reactivation, the body would shoot upwards instead of falling below 9.9.
    body.AddForce({0.f, 50.f, 0.f}, ForceMode::Impulse);
    Steps(10);
    EXPECT_VEC3_NEAR(body.transform().position(), Vec3(0.f, 10.f, 0.f), 1e-6f);
    EXPECT_VEC3_NEAR(body.velocity(), Vec3(0.f), 1e-6f);
    body.gameObject().SetActive(true);
    Steps(10);
    EXPECT_LT(body.transform().position().y, 9.9f) << "back under gravity";
}

TEST_F(Bodies, TimeScaleZeroRunsNoStep) {
    Rigidbody& body = Floating();
    body.useGravity = true;
    Steps(1);
    uint64_t steps = StepCount();
    Vec3 where = body.transform().position();
    Time::SetTimeScale(0.f);
    // Step runs frames, whereas Steps runs physics steps; with a time scale of zero the frames
    // pass without a physics step.
    Step(30);
    EXPECT_EQ(StepCount(), steps);
    // Zero tolerance, since without a step the pose must not change by even a rounding error.
    EXPECT_VEC3_NEAR(body.transform().position(), where, 0.f);
    Time::SetTimeScale(1.f);
    Step(30);
    // 25 steps of 0.02 s make half a second, which matches 30 frames of 1/60 s. The count also
    // shows that the paused frames were not saved up and replayed.
    EXPECT_EQ(StepCount(), steps + 25);
    EXPECT_LT(body.transform().position().y, where.y);
}

// A pile of boxes and a sphere falling together, then every pose.
std::vector<float> RunPile() {
    // Starts each run from a fresh engine and scene, so nothing from the fixture or the previous
    // run can influence the result.
    Engine::Reset();
    SceneManager::CreateScene("Pile");
    GameObject& floor = GameObject::Create("Floor");
    floor.transform().SetPosition({0.f, -0.5f, 0.f});
    floor.AddComponent<BoxCollider>().size = {20.f, 1.f, 20.f};
    std::vector<GameObject*> pieces;
    for (int i = 0; i < 12; ++i) {
        GameObject& box = GameObject::Create("Box");
        // Small sideways offsets keep the boxes from forming a straight tower: piece 4 starts at x
        // = 0.3, y = 5.4, z = 0.
        box.transform().SetPosition({0.3f * (i % 3), 1.f + 1.1f * i, 0.2f * (i % 2)});
        box.transform().SetRotation(math::FromEuler({7.f * i, 11.f * i, 0.f}));
        box.AddComponent<BoxCollider>();
        box.AddComponent<Rigidbody>();
        pieces.push_back(&box);
    }
    // Each frame lasts exactly one physics step, so 150 frames simulate 3 s.
    for (int i = 0; i < 150; ++i) Engine::Get().Frame(0.02f);
    std::vector<float> poses;
    for (GameObject* piece : pieces) {
        Vec3 p = piece->transform().position();
        Quat q = piece->transform().rotation();
        // Seven numbers per piece, 84 in all, in creation order, which is the same in each run.
        poses.insert(poses.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return poses;
}

TEST_F(Bodies, TheSameInputsGiveTheSameMotion) {
    std::vector<float> first = RunPile();
    std::vector<float> second = RunPile();
    // Exact float equality is intended: a tolerance would hide a difference in solving order that
    // grows with time.
    EXPECT_EQ(first, second);
    // Guards the comparison above, which two empty lists would also pass.
    EXPECT_GT(first.size(), 0u);
}

TEST_F(Bodies, AKinematicRiderMovedWithItsDynamicCarrierDoesNotPushIt) {
    Floor(0.f);
    GameObject& tray = Box("Tray", {0.f, 1.f, 0.f});
    tray.transform().SetLocalScale({2.f, 0.2f, 2.f});
    Rigidbody& carrier = Body(tray);
    // Without gravity, only a contact with the load could move the tray up or down.
    carrier.useGravity = false;
    // Frozen into the tray where it lay, sunk into it a little.
    GameObject& load = Box("Load", {0.f, 1.33f, 0.f});
    // The tray's top lies at 1.1 and the load's underside at 1.33 - 0.25 = 1.08, so they overlap
    // by 0.02 m.
    load.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    Body(load).isKinematic = true;
    load.transform().SetParent(&tray.transform());
    for (int i = 0; i < 100; ++i) {
        // Only the tray is moved; the load follows as its child, 100 * 0.02 = 2 m in all.
        tray.transform().SetPosition(tray.transform().position() + Vec3(0.02f, 0.f, 0.f));
        Steps(1);
    }
    // A kinematic body does not yield, so if this overlap were resolved as a contact, the tray
    // would be driven downwards step by step.
    EXPECT_NEAR(tray.transform().position().y, 1.f, 0.01f);
    EXPECT_NEAR(carrier.velocity().y, 0.f, 0.01f);
    EXPECT_NEAR(load.transform().position().x, 2.f, 0.02f);

    // Taken off the carrier, it is a solid kinematic body again.
    load.transform().SetParent(nullptr);
    // The underside is now at 1.05, which is 0.05 m inside the tray, so a working contact has to
    // push the tray down.
    load.transform().SetPosition({2.f, 1.3f, 0.f});
    Steps(10);
    EXPECT_LT(tray.transform().position().y, 0.99f);
}
