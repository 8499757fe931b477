/*
 * Hangs bodies on hinge joints, drives them with forces, a spin or a moved partner, and checks
 * that the anchor holds while the body turns about the axis. The tests fill in the joint's fields
 * before the first physics step and read the angle and transforms after stepping. A joint without
 * a connected body holds to a fixed point in the world.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/HingeJoint.h"

using namespace engine;
using namespace engine::testing;

class Joints : public PhysicsTest {
protected:
    // A door 1 wide hinged at its left edge about the vertical axis.
    HingeJoint& Door(GameObject& door) {
        door.transform().SetPosition({0.5f, 1.f, 0.f});
        door.AddComponent<BoxCollider>().size = {1.f, 2.f, 0.1f};
        Rigidbody& body = Body(door);
        body.useGravity = false;
        HingeJoint& hinge = door.AddComponent<HingeJoint>();
        // The anchor is in the door's own space: with the door's centre at x = 0.5 it lands at (0,
        // 1, 0) in the world, the point the swing test expects to stay put.
        hinge.anchor = {-0.5f, 0.f, 0.f};
        hinge.axis = {0.f, 1.f, 0.f};
        return hinge;
    }
};

TEST_F(Joints, AHingedBodyTurnsAboutItsAxisWhileItsAnchorStaysPut) {
    GameObject& door = Make("Door");
    HingeJoint& hinge = Door(door);
    Rigidbody& body = *door.GetComponent<Rigidbody>();
    EXPECT_EQ(door.GetComponent<HingeJoint>(), &hinge) << "a hinged object is recognised";
    Steps(1);
    for (int i = 0; i < 20; ++i) {
        // The push acts on the free edge, one unit from the hinge. The point is worked out anew
        // each pass because the edge moves as the door turns.
        body.AddForceAtPosition({0.f, 0.f, 5.f}, door.transform().TransformPoint({0.5f, 0.f, 0.f}));
        Steps(1);
    }
    float yaw = math::DeltaAngle(0.f, door.transform().eulerAngles().y);
    EXPECT_GT(std::abs(yaw), 10.f) << "it swung";
    EXPECT_VEC3_NEAR(door.transform().TransformPoint(hinge.anchor), Vec3(0.f, 1.f, 0.f), 0.02f);
    EXPECT_NEAR(door.transform().eulerAngles().x, 0.f, 1.f);
    // Signs are dropped on both sides, so the joint's angle may count in the opposite sense to the
    // yaw.
    EXPECT_NEAR(std::abs(hinge.angle()), std::abs(yaw), 2.f);
}

TEST_F(Joints, LimitsStopTheSwing) {
    GameObject& door = Make("Door");
    HingeJoint& hinge = Door(door);
    hinge.useLimits = true;
    hinge.minAngle = -30.f;
    hinge.maxAngle = 30.f;
    Rigidbody& body = *door.GetComponent<Rigidbody>();
    Steps(1);
    body.SetAngularVelocity({0.f, 6.f, 0.f});
    // 1.2 seconds of swinging; the check allows 3 degrees of give beyond the limit of 30.
    Steps(60);
    EXPECT_LT(std::abs(hinge.angle()), 33.f);
}

TEST_F(Joints, AJointToAConnectedBodyKeepsThemTogether) {
    GameObject& frame = Box("Frame", {0.f, 5.f, 0.f});
    Rigidbody& frameBody = Body(frame);
    frameBody.useGravity = false;
    frameBody.isKinematic = true;
    GameObject& lid = Box("Lid", {0.f, 6.f, 0.f});
    Body(lid);
    HingeJoint& hinge = lid.AddComponent<HingeJoint>();
    // Puts the hinge at y = 5.5, where the lid's bottom meets the frame's top.
    hinge.anchor = {0.f, -0.5f, 0.f};
    hinge.axis = {1.f, 0.f, 0.f};
    hinge.connectedBody = &frameBody;
    Steps(60);
    EXPECT_GT(lid.transform().position().y, 4.f) << "held up by the frame, not fallen";
    // The frame is kinematic and moved by its transform, so the lid can only get to x = 3 by being
    // pulled along by the joint.
    frame.transform().SetPosition({3.f, 5.f, 0.f});
    Steps(60);
    EXPECT_NEAR(lid.transform().TransformPoint(hinge.anchor).x, 3.f, 0.05f) << "follows the frame";
}
