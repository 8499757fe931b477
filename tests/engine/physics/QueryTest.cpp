/*
 * Places boxes, spheres and capsules at known spots and checks what rays, lines and overlap
 * volumes find, in what order, and through which layer and trigger filters. Many tests query
 * without running a physics step, which shows that creating, moving, switching off and destroying
 * objects takes effect at once; edits to a collider's fields are the case that waits for a step.
 * Layer masks and trigger options run as tables, each row on a freshly built scene.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"

using namespace engine;
using namespace engine::testing;

class Queries : public PhysicsTest {
protected:
    // Keeps the order and any duplicates, so comparing the names also checks sorting and that
    // nothing is listed twice.
    std::vector<std::string> Names(const std::vector<Ref<Collider>>& found) {
        std::vector<std::string> names;
        for (const auto& c : found) names.push_back(c->gameObject().name());
        return names;
    }
    static constexpr Vec3 kForward{0.f, 0.f, 1.f};
};

TEST_F(Queries, ARayReportsTheNearestHitWithItsPointNormalAndDistance) {
    // The far box is made first, so a ray that simply took the first collider created would fail.
    // The near one's front face is at 5 - 0.5 = 4.5.
    Box("Far", {0.f, 0.f, 10.f});
    Box("Near", {0.f, 0.f, 5.f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.f, 0.f, 0.f}, kForward, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Near");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_VEC3_NEAR(hit.point, Vec3(0.f, 0.f, 4.5f), 1e-3f);
    EXPECT_VEC3_NEAR(hit.normal, Vec3(0.f, 0.f, -1.f), 1e-3f);
    // A collider without a body leaves this reference empty, and the hit's transform is then the
    // collider's own.
    EXPECT_FALSE(hit.rigidbody.alive());
    EXPECT_EQ(hit.transform.get(), &hit.collider->transform()) << "a static names its own object";
    EXPECT_FALSE(Physics::Raycast({0.f, 0.f, 0.f}, kForward, 4.f)) << "beyond maxDistance";
    EXPECT_FALSE(Physics::Raycast({0.f, 0.f, 0.f}, -kForward));
}

TEST_F(Queries, AHitOnAChildColliderOfACompoundBodyNamesTheChildAndTheParentsBody) {
    Floor(-5.f);
    GameObject& cart = Box("Cart", {0.f, 0.f, 5.f});
    Rigidbody& body = Body(cart);
    body.isKinematic = true;
    GameObject& handle = Box("Handle", {0.f, 3.f, 5.f}, Vec3(0.5f));
    // The child joins after the body exists and keeps its place in the world: the ray at y = 3
    // still meets its face at 5 - 0.25 = 4.75.
    handle.transform().SetParent(&cart.transform());

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.f, 3.f, 0.f}, kForward, hit));
    EXPECT_EQ(&hit.collider->gameObject(), &handle);
    EXPECT_EQ(hit.rigidbody.get(), &body);
    EXPECT_EQ(hit.transform.get(), &cart.transform()) << "the hit object is the body's";
    EXPECT_EQ(hit.collider->attachedRigidbody(), &body);
    EXPECT_NEAR(hit.distance, 4.75f, 1e-3f);

    ASSERT_TRUE(Physics::Raycast({0.f, 0.f, 0.f}, kForward, hit));
    EXPECT_EQ(&hit.collider->gameObject(), &cart);

    auto found = Physics::OverlapSphere({0.f, 3.f, 5.f}, 0.1f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(&found[0]->gameObject(), &handle);
    EXPECT_EQ(found[0]->attachedRigidbody(), &body);
}

TEST_F(Queries, ADynamicCompoundBodyFallsAsOneAndCarriesItsChildCollider) {
    Floor(0.f);
    GameObject& crate = Box("Crate", {0.f, 3.f, 0.f});
    GameObject& lid = Box("Lid", {2.f, 3.f, 0.f});
    // Here the child is attached before the body is added, the reverse of the test above, and it
    // must become part of the body all the same.
    lid.transform().SetParent(&crate.transform());
    Body(crate);
    // Three seconds, enough for the 2.5 unit fall to a resting centre of 0.5.
    Steps(150);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(lid.transform().position().y, 0.5f, 0.05f) << "the child lands with it";
    // The small sphere at the lid's centre touches neither floor nor crate, so the one result
    // shows that the child's collider moved along with its object.
    auto found = Physics::OverlapSphere(lid.transform().position(), 0.1f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(&found[0]->gameObject(), &lid);
}

TEST_F(Queries, OverlapResultsComeInCreationOrderWhateverTheDistance) {
    // Made far to near, and queried twice from either side.
    for (int i = 0; i < 6; ++i) Box("Box" + std::to_string(i), {5.f - 2.f * i, 0.f, 0.f});
    std::vector<std::string> expected{"Box0", "Box1", "Box2", "Box3", "Box4", "Box5"};
    // The boxes run from x = 5 down to x = -5, so Box5 is nearest from this side and Box0 from the
    // other. Both queries must still give the same list.
    EXPECT_EQ(Names(Physics::OverlapSphere({-10.f, 0.f, 0.f}, 20.f)), expected);
    EXPECT_EQ(Names(Physics::OverlapSphere({10.f, 0.f, 0.f}, 20.f)), expected);
    EXPECT_EQ(Names(Physics::OverlapBox({0.f, 0.f, 0.f}, {10.f, 1.f, 1.f})), expected);
}

TEST_F(Queries, AColliderWithSeveralContactsIsListedOnce) {
    Box("Wide", {0.f, 0.f, 0.f}, {10.f, 1.f, 10.f});
    std::vector<Ref<Collider>> found;
    // This overload fills the caller's vector and returns the count. The query box holds much of
    // the wide one, yet the collider counts once.
    EXPECT_EQ(Physics::OverlapBox({0.f, 0.f, 0.f}, {6.f, 2.f, 6.f}, found), 1);
}

// Bit n of the mask stands for layer n, so 1u << 3 selects layer 3. The expected names are in
// creation order, which here is also nearest first, so the first name doubles as the ray's
// expected hit.
struct MaskCase {
    const char* name;
    uint32_t mask;
    std::vector<std::string> found;
};

class LayerMasks : public Queries, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(LayerMasks, FilterQueriesByTheColliderObjectsLayer) {
    Box("OnDefault", {0.f, 0.f, 2.f});
    Box("OnThree", {0.f, 0.f, 4.f}).SetLayer(3);
    Box("OnSeven", {0.f, 0.f, 6.f}).SetLayer(7);
    LayerMask mask{GetParam().mask};
    // The sphere reaches from z = 1 to z = 7 and so touches all three boxes; the mask alone
    // decides what is left out.
    EXPECT_EQ(Names(Physics::OverlapSphere({0.f, 0.f, 4.f}, 3.f, mask)), GetParam().found);
    RaycastHit hit;
    bool hitSomething = Physics::Raycast({0.f, 0.f, 0.f}, kForward, hit, 100.f, mask);
    ASSERT_EQ(hitSomething, !GetParam().found.empty());
    if (hitSomething) {
        EXPECT_EQ(hit.collider->gameObject().name(), GetParam().found.front());
    }
    EXPECT_EQ(Physics::CheckSphere({0.f, 0.f, 4.f}, 3.f, mask), !GetParam().found.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayerMasks,
    ::testing::Values(MaskCase{"Everything", 0xffffffffu, {"OnDefault", "OnThree", "OnSeven"}},
                      MaskCase{"Nothing", 0u, {}}, MaskCase{"OnlyThree", 1u << 3, {"OnThree"}},
                      MaskCase{"AllButThree", ~(1u << 3), {"OnDefault", "OnSeven"}},
                      MaskCase{"ThreeAndSeven", (1u << 3) | (1u << 7), {"OnThree", "OnSeven"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Queries, TheDefaultRayMaskPassesOverIgnoreRaycast) {
    // The hidden box is in front, so the ray would stop at it if the default mask included layer
    // 2.
    Box("Hidden", {0.f, 0.f, 3.f}).SetLayer(2);
    Box("Seen", {0.f, 0.f, 6.f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.f, 0.f, 0.f}, kForward, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Seen");
}

// Collide and Ignore win over the global switch, and UseGlobal follows it. The last field is the
// outcome of that rule.
struct TriggerCase {
    const char* name;
    bool globalHitsTriggers;
    QueryTriggerInteraction option;
    bool seesTrigger;
};

class TriggerOption : public Queries, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerOption, DecidesWhetherQueriesReportTriggers) {
    const TriggerCase& c = GetParam();
    // Read before the switch is set, so this also fails if one case's setting outlives its test.
    EXPECT_TRUE(Physics::queriesHitTriggers()) << "on by default";
    Physics::SetQueriesHitTriggers(c.globalHitsTriggers);
    // The trigger stands in front of the wall: a ray that reports triggers stops at it, and one
    // that doesn't goes on to the wall.
    GameObject& volume = Box("Volume", {0.f, 0.f, 3.f});
    volume.GetComponent<BoxCollider>()->isTrigger = true;
    Box("Wall", {0.f, 0.f, 6.f});

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.f, 0.f, 0.f}, kForward, hit, 100.f,
                                 Physics::kDefaultRaycastLayers, c.option));
    EXPECT_EQ(hit.collider->gameObject().name(), c.seesTrigger ? "Volume" : "Wall");
    // The line ends at z = 4, past the trigger's face at 2.5 but short of the wall's at 5.5, so
    // the trigger is all it can meet.
    EXPECT_EQ(Physics::Linecast({0.f, 0.f, 0.f}, {0.f, 0.f, 4.f}, Physics::kDefaultRaycastLayers,
                                c.option),
              c.seesTrigger);
    EXPECT_EQ(Physics::CheckSphere({0.f, 0.f, 3.f}, 0.2f, Physics::kDefaultRaycastLayers, c.option),
              c.seesTrigger);
    EXPECT_EQ(
        Physics::OverlapBox({0.f, 0.f, 3.f}, Vec3(0.2f), LayerMask::Everything(), c.option).size(),
        c.seesTrigger ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerOption,
    ::testing::Values(
        TriggerCase{"GlobalOn", true, QueryTriggerInteraction::UseGlobal, true},
        TriggerCase{"GlobalOff", false, QueryTriggerInteraction::UseGlobal, false},
        TriggerCase{"CollideOverridesOff", false, QueryTriggerInteraction::Collide, true},
        TriggerCase{"IgnoreOverridesOn", true, QueryTriggerInteraction::Ignore, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Queries, ARayOrLineIgnoresAColliderItStartsInside) {
    Box("Monster", {0.f, 0.f, 0.f}, Vec3(2.f));
    GameObject& ball = Make("Ball");
    ball.transform().SetPosition({0.f, 0.f, 6.f});
    ball.AddComponent<SphereCollider>().radius = 1.f;
    RaycastHit hit;
    // The ray starts in the middle of the box, which reaches to z = 1, and must go on to the
    // ball's surface at 6 - 1 = 5.
    ASSERT_TRUE(Physics::Raycast({0.f, 0.f, 0.f}, kForward, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Ball");
    EXPECT_NEAR(hit.distance, 5.f, 1e-3f);
    // Starts inside the box at 0.5 and ends at 4, before the ball, so leaving the box through its
    // far face must not count as a hit.
    EXPECT_FALSE(Physics::Linecast({0.f, 0.f, 0.5f}, {0.f, 0.f, 4.f}));
    EXPECT_TRUE(Physics::Linecast({0.f, 0.f, -4.f}, {0.f, 0.f, 0.f})) << "from outside it counts";
    EXPECT_FALSE(Physics::Linecast({0.f, 0.f, 6.f}, {0.f, 0.f, 20.f})) << "nor out of a sphere";
}

TEST_F(Queries, SwitchingOffRemovesFromQueriesAndSwitchingOnRestores) {
    GameObject& box = Box("Valuable", {0.f, 0.f, 3.f});
    BoxCollider& collider = *box.GetComponent<BoxCollider>();
    EXPECT_TRUE(Physics::CheckSphere({0.f, 0.f, 3.f}, 0.1f));
    box.SetActive(false);
    EXPECT_FALSE(Physics::CheckSphere({0.f, 0.f, 3.f}, 0.1f));
    EXPECT_FALSE(Physics::Raycast({0.f, 0.f, 0.f}, kForward));
    box.SetActive(true);
    EXPECT_TRUE(Physics::Raycast({0.f, 0.f, 0.f}, kForward));
    collider.SetEnabled(false);
    EXPECT_TRUE(Physics::OverlapSphere({0.f, 0.f, 3.f}, 1.f).empty()) << "nor a disabled collider";
    collider.SetEnabled(true);
    EXPECT_EQ(Physics::OverlapSphere({0.f, 0.f, 3.f}, 1.f).size(), 1u);
    // The object is gone from queries right after this call, without a frame in between.
    Destroy(&box);
    EXPECT_TRUE(Physics::OverlapSphere({0.f, 0.f, 3.f}, 1.f).empty());
}

TEST_F(Queries, CollidersMovedScaledOrEditedByCodeAreSeenAtOnce) {
    GameObject& box = Box("Door", {0.f, 0.f, 3.f});
    box.transform().SetPosition({5.f, 0.f, 3.f});
    EXPECT_FALSE(Physics::CheckSphere({0.f, 0.f, 3.f}, 0.1f));
    EXPECT_TRUE(Physics::CheckSphere({5.f, 0.f, 3.f}, 0.1f));
    box.transform().SetLocalScale({4.f, 1.f, 1.f});
    // Scaled by 4 about x = 5, the box spans x 3 to 7 and holds 6.8; unscaled it would end at 5.5.
    EXPECT_TRUE(Physics::CheckSphere({6.8f, 0.f, 3.f}, 0.1f));
    Steps(1);
    // The centre is a plain field, so writing it tells the physics world nothing by itself; the
    // step after it picks the change up.
    box.GetComponent<BoxCollider>()->center = {0.f, 10.f, 0.f};
    Steps(1);
    EXPECT_TRUE(Physics::CheckSphere({5.f, 10.f, 3.f}, 0.1f))
        << "field edits count from the next step";
    EXPECT_FALSE(Physics::CheckSphere({5.f, 0.f, 3.f}, 0.1f));
}

TEST_F(Queries, TheBoxOverlapStaysAlignedWithTheWorldAxes) {
    Box("Corner", {1.4f, 0.f, 1.4f}, Vec3(0.2f));
    // The small box starts at 1.3 on both axes, about 1.84 from the origin along the diagonal.
    // Only the corner of an unturned query box gets that far: turned by 45 degrees it would reach
    // just 1.5 that way.
    EXPECT_EQ(Physics::OverlapBox({0.f, 0.f, 0.f}, {1.5f, 0.5f, 1.5f}).size(), 1u);
    EXPECT_EQ(Physics::OverlapBox({0.f, 0.f, 0.f}, {1.2f, 0.5f, 1.2f}).size(), 0u);
}

TEST_F(Queries, CapsulesLieAlongTheirDirectionAndStretchWithTheirAxisScale) {
    GameObject& pole = Make("Pole");
    CapsuleCollider& capsule = pole.AddComponent<CapsuleCollider>();
    capsule.radius = 0.25f;
    capsule.height = 4.f;
    // Direction 0 lays the capsule along X. Its height includes the caps, so it ends at x = 2 and
    // holds the point at 1.9.
    capsule.direction = 0;
    EXPECT_TRUE(Physics::CheckSphere({1.9f, 0.f, 0.f}, 0.01f));
    EXPECT_FALSE(Physics::CheckSphere({0.f, 1.9f, 0.f}, 0.01f));
    // Doubling X moves the end to x = 4. The radius stays 0.25, so y = 0.4 is outside; had it
    // doubled to 0.5, the last check would find the capsule.
    pole.transform().SetLocalScale({2.f, 1.f, 1.f});
    EXPECT_TRUE(Physics::CheckSphere({3.9f, 0.f, 0.f}, 0.01f));
    EXPECT_FALSE(Physics::CheckSphere({0.f, 0.4f, 0.f}, 0.01f)) << "the radius keeps its size";
}
