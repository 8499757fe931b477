// The base of every monster state: the brain (AI_Manager) enters, runs and leaves the
// current one. The three steps are empty here; each state overrides what it needs.
#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeFwd.h"

class State : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<State>& t);

    virtual void EnterState() {}
    virtual void RunCurrentState() {}
    virtual void ExitState() {}
};
