// An animator state behaviour that sets a bool when its state is entered or left; it
// holds "isAttacking" true while the swing plays.
#pragma once

#include <string>

#include "engine/animation/StateMachineBehaviour.h"
#include "engine/reflect/TypeFwd.h"

class SetBool : public engine::StateMachineBehaviour {
public:
    std::string TargetParameter;
    bool SetOnEnter = false;
    bool SetOnExit = false;
    bool EnterVal = false;
    bool ExitVal = false;

    static void Reflect(engine::TypeBuilder<SetBool>& t);

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
};
