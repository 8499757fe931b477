// Animator: runs an animator controller on its object. Once per frame, after the timed
// calls and routines and before LateUpdate, in game time, it:
//   1. enters the default state the first time (enter hooks), or a state asked for by Play;
//   2. advances the state's normalised time by dt x speed / length, and sends each
//      animation event it passed (once per run of a looping state);
//   3. takes the first transition whose conditions hold (any-state ones first, then the
//      state's own, in file order), consuming its triggers: exit hooks of the old state,
//      then enter hooks of the new one. At most one transition per frame.
//   4. poses the children from the state's clip; for `duration` seconds after a transition
//      the old state's clip (still running on) fades into the new one's.
// So a trigger set in a frame tick is taken that same frame, and the hooks it causes
// have run before the next frame tick. The state is kept while the animator is disabled.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorPose.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Component.h"
#include "engine/reflect/TypeFwd.h"

namespace engine {

class Animator : public Component {
public:
    // The controller file under the assets folder ("animators/monster.json"), loaded when
    // the animator wakes. A missing or broken file logs one error line; the animator then
    // stays idle and ignores its parameters.
    std::string controller;

    static void Reflect(TypeBuilder<Animator>& t);

    void Awake() override;
    void OnEnable() override;

    // Loads and binds a controller file; false with one error line on failure.
    bool SetController(const std::string& path);
    // Binds a controller: parameters take their defaults, the default state is entered at
    // the next step.
    void SetController(std::shared_ptr<const AnimatorController> runtime);
    const AnimatorController* runtimeController() const { return controller_.get(); }
    // How far the cross-fade into the current state has come: 1 when none runs.
    float fadeWeight() const;

    // A name the controller lacks, or a parameter of another kind, logs one error line
    // (once per name) and is otherwise ignored; reads of it answer 0 or false.
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // Stays set until a transition that tests it is taken, or until reset.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool HasParameter(const std::string& name) const;

    // Switches to the state at the next animator step; its hooks run then.
    void Play(const std::string& state);
    void Play(const std::string& state, float normalizedTime);
    // Empty (no name) without a controller.
    AnimatorStateInfo GetCurrentStateInfo() const;

private:
    friend class AnimatorSystem;
    using BehaviourList = std::vector<std::unique_ptr<StateMachineBehaviour>>;
    struct Value {
        float number = 0.f;
        bool flag = false;  // bools and triggers
    };

    // Called by AnimatorSystem once per frame.
    void Step(float dt);
    // False when the step must stop: the animator died or was given another controller.
    bool StillBound(uint32_t binding) const { return alive() && binding == binding_; }
    bool SwitchTo(int state, float normalizedTime, bool exitOld);
    void RunHooks(bool enter);
    bool SendEvents(float from, float to);
    void StartFade(float duration);
    void AdvanceFade(float dt);
    void ApplyPose();
    bool Passed(float mark, float from, float to) const;
    bool Holds(const AnimatorTransition& t, float from, float to) const;
    const AnimatorTransition* ChooseTransition(float from, float to) const;
    // The parameter's index, or -1 after logging (once per name) why it cannot be used.
    int Parameter(const std::string& name, AnimatorParameterType type) const;
    void ReportOnce(const std::string& key, const std::string& text) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<BehaviourList> behaviours_;  // per state
    // Behaviours of a controller replaced mid-step live until the step ends.
    std::vector<std::vector<BehaviourList>> retired_;
    std::vector<Value> values_;
    uint32_t binding_ = 0;
    int state_ = -1;
    float time_ = 0.f;
    bool entered_ = false;
    bool fresh_ = false;  // the state has not advanced yet: marks at its start time count
    bool stepping_ = false;
    int pendingState_ = -1;
    float pendingTime_ = 0.f;
    bool registered_ = false;
    mutable std::vector<std::string> reported_;
    AnimatorPose pose_;
    int fadeFrom_ = -1;  // the state fading out, -1 when no cross-fade runs
    float fadeFromTime_ = 0.f;
    float fadeElapsed_ = 0.f;
    float fadeDuration_ = 0.f;
};

}  // namespace engine
