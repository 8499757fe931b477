// A sphere; a non-uniform object scale grows it by its largest axis.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    Vec3 center{0.f};
    float radius = 0.5f;

    static void Reflect(TypeBuilder<SphereCollider>& t);
    ColliderShape shape() const override;
};

}  // namespace engine
