// An oriented box, turning with its object.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vec3 center{0.f};  // in the object's own space
    Vec3 size{1.f};    // full edge lengths before the object's scale

    static void Reflect(TypeBuilder<BoxCollider>& t);
    ColliderShape shape() const override;
};

}  // namespace engine
