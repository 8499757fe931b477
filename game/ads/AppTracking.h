// Calls the tracking-consent prompt `delay` seconds of game time after it starts. The
// target platform has no such prompt, so ShowTracking does nothing there.
#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeFwd.h"

class AppTracking : public engine::Component {
public:
    float delay = 0.f;

    static void Reflect(engine::TypeBuilder<AppTracking>& t);

    void Start() override;
    void ShowTracking() {}

private:
    engine::Routine Prompt();
};
