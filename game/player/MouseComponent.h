// A self-contained mouse look: pitches its own object and yaws a player body straight
// from the look axes, scaled by a sensitivity and the frame time.
#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeFwd.h"

class MouseComponent : public engine::Component {
public:
    float mouseSensitivity = 100.f;  // degrees per second per unit of axis value
    engine::Ref<engine::Transform> playerBody;
    float xRotation = 0.f;  // this object's pitch, degrees, -90..90

    static void Reflect(engine::TypeBuilder<MouseComponent>& t);

    void Start() override;
    void Update() override;
};
