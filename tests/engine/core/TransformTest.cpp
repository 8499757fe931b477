/*
 * Checks how transforms combine through parents, convert Euler angles, turn, and are found by
 * path. Local and world values are set on small hierarchies and compared with results worked out
 * by hand, within a tolerance for float rounding. Forward is +Z, and a yaw of +90 degrees turns it
 * to +X, which the expected positions rely on.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace engine::testing;

class Transforms : public EngineTest {};

TEST_F(Transforms, WorldPoseComposesThroughParents) {
    Transform& parent = Make("Parent").transform();
    Transform& child = Make("Child").transform();
    child.SetParent(&parent, false);
    parent.SetPosition({1, 0, 0});
    parent.SetRotation(math::FromEuler({0, 90, 0}));
    child.SetLocalPosition({0, 0, 2});
    // The parent's yaw turns the local offset (0, 0, 2) into (2, 0, 0), and its position adds 1.
    // Scaling the parent by 2 below doubles the offset only: 1 + 4 = 5.
    EXPECT_VEC3_NEAR(child.position(), Vec3(3, 0, 0), 1e-5);
    EXPECT_VEC3_NEAR(child.forward(), Vec3(1, 0, 0), 1e-5);
    parent.SetLocalScale({2, 2, 2});
    EXPECT_VEC3_NEAR(child.position(), Vec3(5, 0, 0), 1e-5);
}

TEST_F(Transforms, SetParentKeepsOrResetsTheWorldPose) {
    Transform& parent = Make("Parent").transform();
    parent.SetPosition({0, 5, 0});
    parent.SetRotation(math::FromEuler({0, 45, 0}));
    Transform& a = Make("A").transform();
    a.SetPosition({1, 2, 3});
    // With true the local pose is recomputed so the world pose stays; with false the local pose
    // stays and the world pose moves.
    a.SetParent(&parent, true);
    EXPECT_VEC3_NEAR(a.position(), Vec3(1, 2, 3), 1e-5);
    Transform& b = Make("B").transform();
    b.SetLocalPosition({1, 0, 0});
    b.SetParent(&parent, false);
    EXPECT_VEC3_NEAR(b.localPosition(), Vec3(1, 0, 0), 1e-6);
    // A yaw does not change height, so y is simply 0 + 5.
    EXPECT_NEAR(b.position().y, 5.f, 1e-5);
}

TEST_F(Transforms, EulerAnglesFollowTheDesignerConvention) {
    struct Row {
        Vec3 euler;
        Vec3 forward;
    };
    // Positive pitch looks down. A pitch of -30 looks up, with y = sin 30 = 0.5 and z = cos 30 =
    // 0.866.
    for (Row row : {Row{{0, 90, 0}, {1, 0, 0}}, Row{{0, -90, 0}, {-1, 0, 0}},
                    Row{{90, 0, 0}, {0, -1, 0}}, Row{{-30, 0, 0}, {0, 0.5f, 0.866025f}}}) {
        Quat q = math::FromEuler(row.euler);
        EXPECT_VEC3_NEAR(q * math::Forward(), row.forward, 1e-5);
        // Compared as rotations, because different Euler triples can describe the same one,
        // notably at a pitch of 90.
        Quat back = math::FromEuler(math::ToEuler(q));
        EXPECT_LT(math::Angle(q, back), 0.01f);
    }
    // ToEuler reports -30 as 330.
    EXPECT_NEAR(math::ToEuler(math::FromEuler({-30, 0, 0})).x, 330.f, 1e-3);
}

TEST_F(Transforms, LookAtAndRotateAboutOwnAxes) {
    Transform& t = Make("Eye").transform();
    t.SetPosition({0, 0, 0});
    t.LookAt({0, 0, -5});
    EXPECT_VEC3_NEAR(t.forward(), Vec3(0, 0, -1), 1e-5);
    EXPECT_VEC3_NEAR(t.up(), Vec3(0, 1, 0), 1e-5);
    t.SetRotation(math::Identity());
    t.Rotate({0, 90, 0});
    t.Rotate({90, 0, 0});  // pitch about the turned right axis
    // The yaw leaves forward at +X. Pitching about the world X axis would not move it at all.
    EXPECT_VEC3_NEAR(t.forward(), Vec3(0, -1, 0), 1e-5);
}

TEST_F(Transforms, FindWalksAPathOfNames) {
    Transform& root = Make("Canvas").transform();
    Transform& hud = Make("HUD").transform();
    Transform& text = Make("Quota").transform();
    hud.SetParent(&root);
    text.SetParent(&hud);
    EXPECT_EQ(root.Find("HUD/Quota"), &text);
    EXPECT_EQ(root.Find("HUD/Nope"), nullptr);
    // A scene path starts with the root's own name, a transform path with its child's.
    EXPECT_EQ(SceneManager::GetActiveScene()->Find("Canvas/HUD/Quota"), &text.gameObject());
}
