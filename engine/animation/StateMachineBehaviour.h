// StateMachineBehaviour: the base of behaviours that a controller file attaches to an
// animator state. Each animator gets its own instances; the animator that runs the
// state calls the hooks with itself as argument, exit hooks before the state changes
// and enter hooks after. Derived types register with REGISTER_STATE_BEHAVIOUR
// (StateBehaviours.h) so controller files can list them by type name.
#pragma once

namespace engine {

class Animator;
struct AnimatorStateInfo;

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
};

}  // namespace engine
