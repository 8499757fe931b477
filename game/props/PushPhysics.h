// On an object moved by a character controller: pushes the free rigid bodies that the
// controller runs into, unless it comes down onto them from above.
#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeFwd.h"

class PushPhysics : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<PushPhysics>& t);

    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;

private:
    const float pushPower = 2.f;  // speed factor of the push; fixed, not a scene value
};
