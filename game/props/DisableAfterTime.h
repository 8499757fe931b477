// Switches its own object off a set number of seconds after each activation.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/reflect/TypeFwd.h"

class DisableAfterTime : public engine::Component {
public:
    int Timer = 0;  // whole seconds of game time from each activation

    static void Reflect(engine::TypeBuilder<DisableAfterTime>& t);

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine DisableTimer();
};
