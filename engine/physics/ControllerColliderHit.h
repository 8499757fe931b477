// What OnControllerColliderHit receives: a collider that a CharacterController touched
// while it moved.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class CharacterController;
class Collider;
class Rigidbody;

struct ControllerColliderHit {
    Ref<CharacterController> controller;
    Ref<Collider> collider;
    Ref<GameObject> gameObject;  // the collider's own object
    Ref<Rigidbody> rigidbody;    // the collider's body, empty when it is static
    Vec3 point{0.f};
    Vec3 normal{0.f};         // away from the collider, towards the controller
    Vec3 moveDirection{0.f};  // unit direction of the part of the move that met it
    float moveLength = 0.f;   // how far that part went before it met it
};

}  // namespace engine
