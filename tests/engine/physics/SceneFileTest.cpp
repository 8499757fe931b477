/*
 * Loads a scene from a JSON file, checks that values from it arrived in the fields of the bodies,
 * colliders, controller and joint, then runs the physics to show that the loaded objects take part
 * in it. The field checks come before the stepping, on the state just as loaded.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/core/Scene.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"

using namespace engine;
using namespace engine::testing;

class PhysicsScene : public PhysicsTest {};

TEST_F(PhysicsScene, LoadsEveryComponentByItsFieldNamesAndSimulatesIt) {
    std::string error;
    // The path starts at the source folder set by the build, so the test does not depend on the
    // working directory. The load's error text is printed if it fails.
    ASSERT_TRUE(SceneManager::LoadScene(
        std::string(PROJECT_SOURCE_DIR) + "/tests/engine/physics/scenes/drop.json", &error))
        << error;
    Scene& scene = *SceneManager::GetActiveScene();
    GameObject& crate = *scene.Find("Crate");
    Rigidbody& body = *crate.GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(body.mass, 3.f);
    EXPECT_FLOAT_EQ(body.drag, 0.1f);
    EXPECT_FLOAT_EQ(body.angularDrag, 0.2f);
    EXPECT_EQ(body.constraints, RigidbodyConstraints::FreezeRotation);
    auto& zone = *scene.Find("Zone")->GetComponent<CapsuleCollider>();
    EXPECT_TRUE(zone.isTrigger);
    EXPECT_EQ(zone.direction, 0);
    auto& controller = *scene.Find("Player")->GetComponent<CharacterController>();
    // Differs from the controller's default of 0.3, so a field the loader skipped would be
    // noticed.
    EXPECT_FLOAT_EQ(controller.stepOffset, 0.25f);
    EXPECT_FLOAT_EQ(controller.slopeLimit, 40.f);
    EXPECT_FLOAT_EQ(controller.skinWidth, 0.05f);
    auto& hinge = *scene.Find("Gate")->GetComponent<HingeJoint>();
    EXPECT_TRUE(hinge.useLimits);
    EXPECT_FLOAT_EQ(hinge.maxAngle, 45.f);

    // Two seconds of simulation, by which time the crate must be resting with its centre at 0.5.
    Steps(100);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.03f);
    RaycastHit hit;
    // The ray comes straight down and ignores triggers, so a trigger volume in its way cannot be
    // the answer. Hitting the lid while getting the crate's body shows that the lid was loaded as
    // part of that body.
    ASSERT_TRUE(Physics::Raycast({0.f, 5.f, 0.f}, {0.f, -1.f, 0.f}, hit, 10.f,
                                 Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject().name(), "Lid");
    EXPECT_EQ(hit.rigidbody.get(), &body);
}
