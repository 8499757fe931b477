/*
 * Writes a chosen value to one animator bool on entering and on leaving an animator state, each
 * side with its own switch. With both switches on, EnterVal true and ExitVal false, the bool tells
 * whether that state is playing.
 */
#include "game/enemy/SetBool.h"

#include "engine/animation/Animator.h"
#include "engine/animation/StateBehaviours.h"
#include "engine/reflect/TypeRegistry.h"

using namespace engine;

void SetBool::Reflect(TypeBuilder<SetBool>& t) {
    t.Base<StateMachineBehaviour>();
    t.Field("TargetParameter", &SetBool::TargetParameter);
    t.Field("SetOnEnter", &SetBool::SetOnEnter);
    t.Field("SetOnExit", &SetBool::SetOnExit);
    t.Field("EnterVal", &SetBool::EnterVal);
    t.Field("ExitVal", &SetBool::ExitVal);
}
REGISTER_STATE_BEHAVIOUR(SetBool)

void SetBool::OnStateEnter(Animator& animator, const AnimatorStateInfo&) {
    // With the switch off the parameter keeps its current value.
    if (SetOnEnter) animator.SetBool(TargetParameter, EnterVal);
}

void SetBool::OnStateExit(Animator& animator, const AnimatorStateInfo&) {
    if (SetOnExit) animator.SetBool(TargetParameter, ExitVal);
}
