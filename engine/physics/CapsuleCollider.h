// A capsule along one of its object's axes: the axis scale stretches its height, the
// larger of the other two its radius.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    Vec3 center{0.f};
    float radius = 0.5f;
    float height = 2.f;  // end to end, caps included
    int direction = 1;   // 0 = X, 1 = Y, 2 = Z

    static void Reflect(TypeBuilder<CapsuleCollider>& t);
    ColliderShape shape() const override;
};

}  // namespace engine
