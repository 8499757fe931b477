// A fresh engine per test with helpers that build small physics scenes in a line each,
// and a component that writes down the contact calls it receives.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineFixture.h"

namespace engine::testing {

// Notes every contact call, naming the other collider's object.
class ContactLog : public Component {
public:
    std::vector<std::string> calls;
    std::vector<Collision> enters;
    std::vector<ControllerColliderHit> hits;

    void OnCollisionEnter(const Collision& c) override {
        calls.push_back("enter " + c.gameObject->name());
        enters.push_back(c);
    }
    void OnCollisionExit(const Collision& c) override {
        calls.push_back("exit " + c.gameObject->name());
    }
    void OnTriggerEnter(Collider& other) override {
        calls.push_back("trigger enter " + other.gameObject().name());
    }
    void OnTriggerExit(Collider& other) override {
        calls.push_back("trigger exit " + other.gameObject().name());
    }
    void OnControllerColliderHit(const ControllerColliderHit& hit) override { hits.push_back(hit); }
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
};

class PhysicsTest : public EngineTest {
protected:
    static constexpr float kStep = 0.02f;

    // A static box whose top face is at y = top.
    GameObject& Floor(float top = 0.f, const std::string& name = "Floor") {
        GameObject& floor = Make(name);
        floor.transform().SetPosition({0.f, top - 0.5f, 0.f});
        floor.AddComponent<BoxCollider>().size = {40.f, 1.f, 40.f};
        return floor;
    }
    GameObject& Box(const std::string& name, const Vec3& position, const Vec3& size = Vec3(1.f)) {
        GameObject& box = Make(name);
        box.transform().SetPosition(position);
        box.AddComponent<BoxCollider>().size = size;
        return box;
    }
    Rigidbody& Body(GameObject& object, float mass = 1.f) {
        Rigidbody& body = object.AddComponent<Rigidbody>();
        body.mass = mass;
        return body;
    }
    // Frames of one physics step each.
    void Steps(int count) { Step(count, kStep); }
    uint64_t StepCount() { return PhysicsWorld::Get().stepCount(); }
};

}  // namespace engine::testing
