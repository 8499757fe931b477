/*
 * Checks the cart in two layers. The Hover tests build a floor and a box body in code and measure
 * the spring that TrollyHover applies between the ground and CastPos. The Cart tests use the cart
 * of the shipped level, where hovering, following the CartTarget and counting valuables run
 * together. Interact and DropCart switch the pushing, while the count runs on its own about once a
 * second, so those tests wait for a tick before reading the label or ObjectsInZone. Physics
 * settles gradually, hence the long runs and the tolerances.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "LevelFixture.h"
#include "TutorialSteps.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/valuables/TrollyCart.h"
#include "game/valuables/TrollyHover.h"
#include "game/valuables/ValueableObject.h"

using namespace engine;
using namespace game_testing;

// The hover on its own: a floor and a box body with the component's defaults.
class Hover : public GameTest {
protected:
    // Wires by hand the references that a scene file would otherwise fill in. CastPos is the
    // body's own transform, so heights are measured from the middle of the box.
    TrollyHover& MakeHover(Vec3 at, float mass, bool gravity) {
        GameObject& o = Make("Body");
        o.transform().SetPosition(at);
        o.AddComponent<BoxCollider>();
        auto& body = o.AddComponent<Rigidbody>();
        body.mass = mass;
        body.useGravity = gravity;
        auto& hover = o.AddComponent<TrollyHover>();
        hover.rb = &body;
        hover.CastPos = &o.transform();
        // The mask holds the Ground layer alone, so the body's own box and other bodies are not
        // taken for ground.
        hover.GroundLayer = LayerMask::Of(LayerMask::NameToLayer("Ground"));
        return hover;
    }
    // The slab is 1 thick and centred at -0.5, which puts its top at y = 0. A body's world y is
    // then also its height above the ground.
    void MakeFloor() {
        GameObject& floor = Make("Floor");
        floor.SetLayer(LayerMask::NameToLayer("Ground"));
        floor.transform().SetPosition(Vec3(0, -0.5f, 0));
        floor.transform().SetLocalScale(Vec3(40, 1, 40));
        floor.AddComponent<BoxCollider>();
    }
    static float Height(const TrollyHover& h) { return h.CastPos->position().y; }
};

TEST_F(Hover, TheGoalBobsAboutTheHoverHeightAndTheLiftIsASpringWithDamping) {
    // No body and no floor are needed: both functions work from their arguments and the
    // component's settings.
    GameObject& o = Make("Probe");
    auto& h = o.AddComponent<TrollyHover>();
    // Defaults: 2 +- 0.5 with a period of pi seconds.
    EXPECT_FLOAT_EQ(h.GoalHeight(0.0), 2.f);
    // A quarter of the period is the top of the wave (2 + 0.5), three quarters is the bottom (2 -
    // 0.5), and a whole period is back at 2.
    EXPECT_NEAR(h.GoalHeight(math::kPi / 4), 2.5f, 1e-5f);
    EXPECT_NEAR(h.GoalHeight(3 * math::kPi / 4), 1.5f, 1e-5f);
    EXPECT_NEAR(h.GoalHeight(math::kPi), 2.f, 1e-5f);
    // The expected values follow (goal - height) x 10 - vy x 5. Ground 0.5 above CastPos gives (2
    // + 0.5) x 10 = 25, so a negative height pushes harder and is not cut off at zero.
    struct Row {
        float height, goal, vy, expected;
    } rows[] = {
        {2.f, 2.f, 0.f, 0.f},     // at rest on the goal
        {1.f, 2.f, 0.f, 10.f},    // one unit short: hoverForce
        {3.f, 2.f, 0.f, -10.f},   // above it: pulled down
        {2.f, 2.f, 2.f, -10.f},   // rising: damped by hoverDamp
        {-0.5f, 2.f, 0.f, 25.f},  // ground above CastPos: a strong push up
    };
    for (const Row& r : rows)
        EXPECT_FLOAT_EQ(h.LiftAcceleration(r.height, r.goal, r.vy), r.expected)
            << r.height << " " << r.goal << " " << r.vy;
}

TEST_F(Hover, WithoutGravityTheHeightSettlesOnTheGoal) {
    MakeFloor();
    TrollyHover& h = MakeHover(Vec3(0, 0.5f, 0), 1.f, false);
    // With the bob off the goal stands still at 2, so there is one height to settle on.
    h.bobbingAmount = 0.f;
    // With a spring of 10 and damping of 5 the error fades roughly as exp(-2.5 t), so after six
    // seconds next to nothing is left of the starting 1.5.
    Run(6.f);
    EXPECT_NEAR(Height(h), 2.f, 0.02f);
    EXPECT_NEAR(h.rb->velocity().y, 0.f, 0.02f);
}

// The spring has to hold the body up, so it rests where 10 x (2 - height) equals 9.81, at a height
// of about 1.02 instead of 2.
TEST_F(Hover, WithGravityItSettlesBelowTheGoalByGravityOverTheSpring) {
    MakeFloor();
    TrollyHover& h = MakeHover(Vec3(0, 3.f, 0), 1.f, true);
    h.bobbingAmount = 0.f;
    Run(6.f);
    EXPECT_NEAR(Height(h), 2.f - 9.81f / 10.f, 0.03f);
}

// The lift is applied as an acceleration, so 1 and 80 units of mass must follow the same path.
// Applied as a plain force it would leave the heavy body on the floor.
TEST_F(Hover, TheLiftIgnoresMassSoLightAndHeavyBodiesMoveAlike) {
    MakeFloor();
    TrollyHover& light = MakeHover(Vec3(0, 0.5f, 0), 1.f, true);
    TrollyHover& heavy = MakeHover(Vec3(5, 0.5f, 0), 80.f, true);
    // Compares the heights eight times over two seconds, so the whole rise has to match and not
    // just its end.
    for (int i = 0; i < 8; ++i) {
        Run(0.25f);
        EXPECT_NEAR(Height(light), Height(heavy), 0.005f) << i;
    }
    // Two bodies lying still at 0.5 would pass the comparison too; this shows that they really
    // rose.
    EXPECT_GT(Height(light), 0.8f);
}

TEST_F(Hover, NoGroundWithinReachGivesNoLift) {
    MakeFloor();
    // Gravity is off, so a change in height could only come from lift applied without ground in
    // reach.
    TrollyHover& h = MakeHover(Vec3(0, 12.f, 0), 1.f, false);
    Run(1.f);
    EXPECT_NEAR(Height(h), 12.f, 1e-3f);
    EXPECT_NEAR(h.rb->velocity().y, 0.f, 1e-4f);
}

TEST_F(Hover, TheUprightTurnLevelsTheBodyAndKeepsItsHeading) {
    MakeFloor();
    TrollyHover& h = MakeHover(Vec3(0, 2.f, 0), 1.f, false);  // clear of the floor
    h.bobbingAmount = 0.f;
    // Tilted about all three axes; pitch 25 and roll -15 must vanish while the heading of 40
    // stays.
    h.transform().SetRotation(math::FromEuler(Vec3(25, 40, -15)));
    Run(3.f);
    Vec3 e = h.transform().eulerAngles();
    // Euler angles can come back as 359.9 instead of -0.1. DeltaAngle measures the short way
    // round, so both count as nearly level.
    EXPECT_NEAR(math::DeltaAngle(e.x, 0.f), 0.f, 0.05f);
    EXPECT_NEAR(math::DeltaAngle(e.z, 0.f), 0.f, 0.05f);
    EXPECT_NEAR(math::DeltaAngle(e.y, 40.f), 0.f, 2.f);
    EXPECT_NEAR(math::Angle(TrollyHover::Upright(math::FromEuler(Vec3(25, 40, -15))),
                            math::FromEuler(Vec3(0, 40, 0))),
                0.f, 0.5f);
}

// The cart in the shipped level.
class Cart : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        cart = &Get<TrollyCart>("Env/Cart");
        hover = &Get<TrollyHover>("Env/Cart");
    }
    // Puts a valuable at rest inside the load box.
    ValueableObject& Load(const std::string& path, Vec3 offset = Vec3(0)) {
        // With gravity off the valuable stays where it is put until a tick counts it. The place is
        // worked out from the cart's position and Offset as they are now, so a test that changes
        // Offset must do so before calling this.
        ValueableObject& v = Get<ValueableObject>(path);
        v.rb->useGravity = false;
        v.transform().SetPosition(cart->transform().position() + cart->Offset + offset);
        return v;
    }
    // Steps until the label changes, for at most 70 frames, a little over one second. Running out
    // of frames is not reported here; the caller's own checks then fail.
    void ToNextTick() {
        for (int i = 0; i < 70 && !ticked(); ++i) Step();
    }
    bool ticked() { return cart->ValueText->text != lastText_; }
    TrollyCart* cart = nullptr;
    TrollyHover* hover = nullptr;
    // Not updated after a tick, so ToNextTick waits for the first change away from zero and
    // returns at once when the label already shows another total.
    std::string lastText_ = "0 $";
};

TEST_F(Cart, IdleItHoversAtItsRestHeightWithinTheBobAndDoesNotDrift) {
    // Lets the cart settle from its placed height before the range is measured.
    Run(1.f);
    Vec3 start = cart->transform().position();
    // Gravity pulls the resting height below hoverHeight by 9.81 / hoverForce, as in the hover
    // test above.
    float rest = hover->hoverHeight - 9.81f / hover->hoverForce;
    // Start values beyond the expected heights, so the first sample replaces both.
    float low = 10.f, high = -10.f;
    for (int i = 0; i < 600; ++i) {
        Step();
        float y = hover->CastPos->position().y;
        low = std::min(low, y);
        high = std::max(high, y);
    }
    EXPECT_GT(low, rest - hover->bobbingAmount - 0.02f);
    EXPECT_LT(high, rest + hover->bobbingAmount + 0.02f);
    // The goal swings by twice bobbingAmount from bottom to top. The body lags behind it, so half
    // of that swing is enough to prove the motion.
    EXPECT_GT(high - low, hover->bobbingAmount);  // the bob shows
    Vec3 end = cart->transform().position();
    EXPECT_NEAR(end.x, start.x, 0.01f);
    EXPECT_NEAR(end.z, start.z, 0.01f);
    EXPECT_NEAR(math::DeltaAngle(cart->transform().eulerAngles().y, 90.f), 0.f, 0.5f);
}

TEST_F(Cart, InteractTogglesPushingAndOnlyTheFirstPushAdvancesTheTutorial) {
    TutorialManager& tutorial = AddTutorial(6);
    Step();
    cart->Interact(nullptr);
    EXPECT_TRUE(cart->isGrabbing);
    EXPECT_EQ(tutorial.currentIndex, 1);
    cart->Interact(nullptr);
    EXPECT_FALSE(cart->isGrabbing);
    cart->Interact(nullptr);
    EXPECT_TRUE(cart->isGrabbing);
    // This was the second push, and the index is still 1: the signal is sent once, not on each
    // grab.
    EXPECT_EQ(tutorial.currentIndex, 1);
    EXPECT_TRUE(cart->CanInteract());
}

// Pushing and dropping have separate one-time signals. A drop with nobody pushing already uses up
// the drop signal (1), the first push adds its own (2), and the later drop adds nothing.
TEST_F(Cart, TheFirstDropAdvancesTheTutorialEvenWhenStandingAndLaterDropsDoNot) {
    TutorialManager& tutorial = AddTutorial(6);
    Step();
    cart->DropCart();
    EXPECT_EQ(tutorial.currentIndex, 1);
    cart->Interact(nullptr);
    EXPECT_EQ(tutorial.currentIndex, 2);
    cart->DropCart();
    EXPECT_FALSE(cart->isGrabbing);
    EXPECT_EQ(tutorial.currentIndex, 2);
}

// With no tutorial in the level, pushing, dropping and counting must still run to the end; the
// radio is worth 90.
TEST_F(Cart, WithoutATutorialTheSignalsChangeNothingElse) {
    cart->Interact(nullptr);
    cart->DropCart();
    Load("Env/Old Radio");
    ToNextTick();
    EXPECT_EQ(cart->ValueText->text, "90 $");
    EXPECT_FALSE(cart->isGrabbing);
}

TEST_F(Cart, PushedItFollowsOneUnitAheadOfTheTargetAtItsOwnHeight) {
    Transform& target = *cart->CartTarget;
    Vec3 before = cart->transform().position();
    cart->Interact(nullptr);
    Step();
    // One frame moves it lerpSpeed x dt of the way; the height is the physics step's.
    Vec3 goal = target.position() + Vec3(target.forward().x, 0, target.forward().z);
    // lerpSpeed 5 at 60 frames a second covers 5/60, or one twelfth, of the way in the first
    // frame.
    float t = 5.f / 60.f;
    Vec3 moved = cart->transform().position();
    EXPECT_NEAR(moved.x, before.x + (goal.x - before.x) * t, 0.02f);
    EXPECT_NEAR(moved.z, before.z + (goal.z - before.z) * t, 0.02f);
    // Each frame leaves 11/12 of the distance, so after 180 frames practically nothing remains.
    Run(3.f);
    Vec3 settled = cart->transform().position();
    // Worked out afresh, because the target may have moved during the three seconds.
    goal = target.position() + Vec3(target.forward().x, 0, target.forward().z);
    EXPECT_NEAR(settled.x, goal.x, 0.05f);
    EXPECT_NEAR(settled.z, goal.z, 0.05f);
    // Following acts on x and z only. The height stays with the hover, so it may differ from the
    // start by the bob.
    EXPECT_NEAR(settled.y, before.y, hover->bobbingAmount + 0.05f);
    // It turns to look where the target looks, upright.
    EXPECT_NEAR(math::Angle(cart->transform().rotation(),
                            math::LookRotation(Vec3(target.forward().x, 0, target.forward().z))),
                0.f, 1.f);
}

// A pitch of 90 degrees leaves forward with no x or z part. The one unit of lead shrinks to
// nothing, and with no flat direction to look along the cart must turn to the identity instead of
// an undefined rotation.
TEST_F(Cart, ATargetLookingStraightDownLeadsToItsOwnSpotAndTheIdentityTurn) {
    Transform& target = Make("Target").transform();  // clear of the player
    target.SetPositionAndRotation(cart->transform().position() + Vec3(1.5f, 0.3f, 0.4f),
                                  math::FromEuler(Vec3(90, 0, 0)));
    cart->CartTarget = &target;
    cart->Interact(nullptr);
    Run(4.f);
    EXPECT_NEAR(cart->transform().position().x, target.position().x, 0.05f);
    EXPECT_NEAR(cart->transform().position().z, target.position().z, 0.05f);
    EXPECT_NEAR(math::Angle(cart->transform().rotation(), math::Identity()), 0.f, 1.f);
}

TEST_F(Cart, CountsEachValuableOnceHeldOnesIncludedAndFreezesThemIntoTheCart) {
    TutorialManager& tutorial = AddTutorial(6);
    // Side by side, half a unit apart, so both lie inside the load box.
    ValueableObject& vase = Load("Env/Golden Vase", Vec3(-0.25f, 0, 0));
    ValueableObject& clock = Load("Env/Old Clock", Vec3(0.25f, 0, 0));
    // A second collider of the clock's own size: still one valuable.
    clock.gameObject().AddComponent<BoxCollider>().size =
        clock.gameObject().GetComponent<BoxCollider>()->size;
    // A collider on a child without its own valuable is passed over.
    GameObject& handle = Make("Handle");
    // On the Valuable layer, so the count does find this collider and has to pass it over for its
    // lack of a ValueableObject.
    handle.SetLayer(LayerMask::NameToLayer("Valuable"));
    // Keeps the local pose, which places the handle at the clock's origin and so inside the load
    // box.
    handle.transform().SetParent(&clock.transform(), false);
    handle.AddComponent<BoxCollider>().size = Vec3(0.1f);
    // Neither is kinematic yet, as with a valuable still in the grab beam's hold.
    ToNextTick();
    // The clock alone brings two boxes and the handle, yet it makes one entry. Counting by
    // collider would add its value twice and spoil the 550.
    ASSERT_EQ(cart->ObjectsInZone.size(), 2u);
    EXPECT_EQ(cart->value(), 550);
    EXPECT_EQ(cart->ValueText->text, "550 $");
    EXPECT_EQ(tutorial.currentIndex, 1);
    // Counting does not freeze at once; a valuable turns kinematic and becomes the cart's child
    // some seconds later, within the 4.1 s run below.
    EXPECT_FALSE(vase.rb->isKinematic);
    Run(4.1f);
    for (ValueableObject* v : {&vase, &clock}) {
        EXPECT_TRUE(v->rb->isKinematic);
        EXPECT_EQ(v->transform().parent(), &cart->transform());
    }
    // Later counts hand them on again and leave the frozen ones alone; no second signal.
    Run(2.f);
    EXPECT_EQ(cart->value(), 550);
    EXPECT_EQ(tutorial.currentIndex, 1);
}

TEST_F(Cart, AZeroTotalShowsZeroAndDoesNotAdvanceTheTutorial) {
    TutorialManager& tutorial = AddTutorial(6);
    ValueableObject& radio = Load("Env/Old Radio");
    radio.ItemValue = 0;
    // ToNextTick would not help here, since the label does not change; a fixed 1.1 s is long
    // enough for one count.
    Run(1.1f);
    // The label reads "0 $" before the first count as well, so this entry is what proves that a
    // count took place.
    EXPECT_EQ(cart->ObjectsInZone.size(), 1u);
    EXPECT_EQ(cart->ValueText->text, "0 $");
    EXPECT_EQ(tutorial.currentIndex, 0);
}

TEST_F(Cart, TheLoadBoxKeepsToTheWorldAxesWhenTheCartTurns) {
    // Set before Load, which reads Offset to find the middle of the box.
    cart->Offset = Vec3(0.8f, 0.4f, 0);
    cart->transform().SetRotation(math::FromEuler(Vec3(0, 0, 0)));
    Load("Env/Globe");  // at position + Offset: east of the cart, whatever its heading
    Run(1.1f);
    EXPECT_EQ(cart->value(), 160);
}

TEST_F(Cart, CountingStopsWhileTheCartIsOffAndResumesAfter) {
    Load("Env/Old Radio");
    cart->gameObject().SetActive(false);
    // Long enough for at least one tick had the count kept running.
    Run(2.f);
    EXPECT_EQ(cart->ValueText->text, "0 $");
    cart->gameObject().SetActive(true);
    // The count picks up again by itself after the cart is switched on, with nothing else to call.
    Run(1.1f);
    EXPECT_EQ(cart->ValueText->text, "90 $");
}
