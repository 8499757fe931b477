// The boot scene's one job: set the frame rate, wait a moment, then load the main menu.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/reflect/TypeFwd.h"

class GoToMain : public engine::Component {
public:
    float WaitTime = 0.f;  // seconds of game time before "MainMenu" is loaded

    static void Reflect(engine::TypeBuilder<GoToMain>& t);

    void Start() override;

    engine::Routine WaitTimer();
};
