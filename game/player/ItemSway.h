// Tilts the held item's view model against the look input and lets it settle back, so
// that what is held lags behind quick turns.
#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeFwd.h"

class PlayerInputs;

class ItemSway : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<ItemSway>& t);

    void Start() override;
    void Update() override;

private:
    float smooth = 0.f;      // settling rate: interpolation factor per second
    float multiplier = 0.f;  // degrees of tilt per unit of look input
    engine::Ref<PlayerInputs> _Input;
};
