/*
 * Runs an animator controller's state machine for one object. Step is the heart of it: it carries
 * out a pending Play or the first entry, advances the clocks, sends the events passed, takes at
 * most one transition and applies the pose last. State time is normalised and keeps counting past
 * 1, so 2.25 is a quarter into the third run. Hooks and events can call back into the animator,
 * even to swap its controller; binding_ changes with every swap, and code that has called out
 * compares it before going on.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationEvents.h"
#include "engine/animation/AnimatorSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/reflect/ReadContext.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {

// Frame deltas summed in floats miss exact marks by a hair; every window is shifted by
// this much so a mark is still passed exactly once.
constexpr float kMarkSlack = 1e-5f;

const char* KindName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

}  // namespace

void Animator::Reflect(TypeBuilder<Animator>& t) {
    t.Field("controller", &Animator::controller);
    t.Method("SetTrigger", &Animator::SetTrigger);
    t.Method("ResetTrigger", &Animator::ResetTrigger);
    // Play is overloaded, so the cast picks the version with one argument.
    t.Method("Play", static_cast<void (Animator::*)(const std::string&)>(&Animator::Play));
}

REGISTER_TYPE(Animator)

void Animator::Awake() {
    // A controller already set from code before waking is kept.
    if (!controller.empty() && !controller_) SetController(controller);
}

void Animator::OnEnable() {
    // Enabling the component again must not add it to the system twice.
    if (registered_) return;
    registered_ = true;
    Engine::Get().GetSystem<AnimatorSystem>().Add(*this);
}

bool Animator::SetController(const std::string& path) {
    controller = path;
    std::string error;
    std::shared_ptr<const AnimatorController> loaded = AnimatorController::Load(path, error);
    if (!loaded) Log::Error(DebugName() + ": cannot load animator controller " + error);
    // A failed load passes null on, so the old controller is dropped and the animator stands idle
    // rather than playing the previous one.
    SetController(std::move(loaded));
    return controller_ != nullptr;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> runtime) {
    // A behaviour may swap the controller from its own hook; it must outlive that call.
    if (stepping_) retired_.push_back(std::move(behaviours_));
    behaviours_.clear();
    // Tells a Step, hook loop or event loop further up the call stack that its state indices no
    // longer apply.
    ++binding_;
    controller_ = std::move(runtime);
    values_.clear();
    reported_.clear();
    state_ = -1;
    time_ = 0.f;
    // With this false, the next Step runs the enter hooks of the default state; until then state_
    // only names it.
    entered_ = false;
    fresh_ = false;
    // A Play asked for under the old controller is forgotten, since its index belongs to the old
    // list of states.
    pendingState_ = -1;
    fadeFrom_ = -1;
    pose_.Clear();
    if (!controller_) return;
    pose_.Bind(transform(), *controller_, DebugName());

    // Values sit at the same index as their parameters, and behaviours_ below at the same index as
    // the states.
    for (const AnimatorParameter& p : controller_->parameters)
        values_.push_back(Value{p.defaultFloat, p.defaultBool});
    state_ = controller_->defaultState;
    behaviours_.resize(controller_->states.size());
    for (size_t i = 0; i < controller_->states.size(); ++i)
        for (const StateBehaviourEntry& entry : controller_->states[i].behaviours) {
            ReadContext ctx;
            ctx.file = controller_->path;
            ctx.component = entry.type;
            if (auto b = entry.create(entry.fields, ctx))
                behaviours_[i].push_back(std::move(b));
            else
                Log::Error(DebugName() + ": " + ctx.error);
        }
}

// An unknown name or one of another type is logged once and the call does nothing; the getters
// then give 0 or false.
void Animator::SetFloat(const std::string& name, float value) {
    int i = Parameter(name, AnimatorParameterType::Float);
    if (i >= 0) values_[i].number = value;
}

float Animator::GetFloat(const std::string& name) const {
    int i = Parameter(name, AnimatorParameterType::Float);
    return i >= 0 ? values_[i].number : 0.f;
}

void Animator::SetBool(const std::string& name, bool value) {
    int i = Parameter(name, AnimatorParameterType::Bool);
    if (i >= 0) values_[i].flag = value;
}

bool Animator::GetBool(const std::string& name) const {
    int i = Parameter(name, AnimatorParameterType::Bool);
    return i >= 0 && values_[i].flag;
}

// The flag stays up across steps until a transition that tests it is taken or ResetTrigger lowers
// it.
void Animator::SetTrigger(const std::string& name) {
    int i = Parameter(name, AnimatorParameterType::Trigger);
    if (i >= 0) values_[i].flag = true;
}

void Animator::ResetTrigger(const std::string& name) {
    int i = Parameter(name, AnimatorParameterType::Trigger);
    if (i >= 0) values_[i].flag = false;
}

// Logs nothing, unlike the setters and getters, so it suits a name that may be absent.
bool Animator::HasParameter(const std::string& name) const {
    return controller_ && controller_->FindParameter(name) >= 0;
}

void Animator::Play(const std::string& state) {
    Play(state, 0.f);
}

// Only notes the request; the next Step carries it out, and a later call before then replaces it.
// Negative times become 0, while 1.5 starts a looping state halfway through its second run.
void Animator::Play(const std::string& state, float normalizedTime) {
    if (!controller_) return;
    const int s = controller_->FindState(state);
    if (s < 0) {
        ReportOnce("state " + state, DebugName() + ": state '" + state + "' does not exist");
        return;
    }
    pendingState_ = s;
    pendingTime_ = std::max(normalizedTime, 0.f);
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const {
    AnimatorStateInfo info;
    if (!controller_ || state_ < 0) return info;
    const AnimatorState& s = controller_->states[state_];
    info.name = s.name;
    info.normalizedTime = time_;
    info.length = s.length;
    info.speed = s.speed;
    info.loop = s.loop;
    return info;
}

void Animator::Step(float dt) {
    if (!controller_) return;
    // Hooks may replace the controller or destroy this animator; these keep what the step
    // still reads alive, and StillBound tells it to stop.
    const std::shared_ptr<const AnimatorController> keep = controller_;
    const uint32_t binding = binding_;
    struct Scope {
        Animator& a;
        explicit Scope(Animator& animator) : a(animator) { a.stepping_ = true; }
        // Runs on every way out of Step. Behaviours set aside by a swap are freed only here, when
        // none of their hooks is still running.
        ~Scope() {
            a.stepping_ = false;
            a.retired_.clear();
        }
    } scope(*this);

    if (!entered_ || pendingState_ >= 0) {
        const bool first = !entered_;
        const bool played = pendingState_ >= 0;
        const int target = played ? pendingState_ : keep->defaultState;
        const float at = played ? pendingTime_ : 0.f;
        // Cleared before the hooks run, so that a Play called from one of them survives for the
        // next step.
        pendingState_ = -1;
        entered_ = true;
        // Play cuts straight to its state and ends any fade.
        fadeFrom_ = -1;
        // The first entry has no old state to leave, so exit hooks are skipped. If Play came
        // before the first step, the default state is never entered.
        if (!SwitchTo(target, at, !first)) return;
    }

    const AnimatorState& state = keep->states[state_];
    const float from = time_;
    // With dt 0.1 s, speed 2 and length 0.8 s, the time moves on by 0.25.
    time_ += dt * state.speed / state.length;
    const float to = time_;
    AdvanceFade(dt);
    if (!SendEvents(from, to)) return;

    const AnimatorTransition* t = ChooseTransition(from, to);
    // Must come after the events and the transition check, as both read it through Passed, and
    // before SwitchTo, which sets it again for the new state.
    fresh_ = false;
    if (t && StillBound(binding)) {
        // Only the chosen transition uses up its triggers. They are lowered before the hooks run,
        // so a trigger set by a hook is kept.
        for (const AnimatorCondition& c : t->conditions)
            if (c.mode == AnimatorConditionMode::Trigger) values_[c.parameter].flag = false;
        // Must come before SwitchTo, because it records the state and time being left.
        StartFade(t->duration);
        if (!SwitchTo(t->to, t->offset, true)) return;
    }
    if (StillBound(binding)) ApplyPose();
}

void Animator::StartFade(float duration) {
    // A duration of 0 means no fade, which also keeps fadeWeight from dividing by zero. A fade
    // already running is replaced, and its source state drops out.
    fadeFrom_ = duration > 0.f ? state_ : -1;
    fadeFromTime_ = time_;
    fadeElapsed_ = 0.f;
    fadeDuration_ = duration;
}

// The state being left keeps playing at its own speed and length while it fades out.
void Animator::AdvanceFade(float dt) {
    if (fadeFrom_ < 0) return;
    const AnimatorState& s = controller_->states[fadeFrom_];
    fadeFromTime_ += dt * s.speed / s.length;
    fadeElapsed_ += dt;
    if (fadeElapsed_ >= fadeDuration_) fadeFrom_ = -1;
}

// The share of the current state: 0.05 s into a fade of 0.2 s gives 0.25, and without a fade it is
// 1.
float Animator::fadeWeight() const {
    return fadeFrom_ < 0 ? 1.f : fadeElapsed_ / fadeDuration_;
}

void Animator::ApplyPose() {
    if (pose_.channelCount() == 0) return;
    const AnimationClip* to = controller_->states[state_].clip.get();
    // A state without a clip leaves the pose where it is.
    if (!to) return;
    const AnimationClip* from =
        fadeFrom_ >= 0 ? controller_->states[fadeFrom_].clip.get() : nullptr;
    pose_.Apply(from, from ? ClipSeconds(*from, fadeFromTime_) : 0.f, to, ClipSeconds(*to, time_),
                fadeWeight());
}

// False means that a hook swapped the controller and the caller must stop at once. A transition
// from a state to itself runs both its exit and its enter hooks.
bool Animator::SwitchTo(int state, float normalizedTime, bool exitOld) {
    const uint32_t binding = binding_;
    if (exitOld) {
        // Exit hooks run while state_ still names the old state, so the info they receive
        // describes it.
        RunHooks(false);
        if (!StillBound(binding)) return false;
    }
    state_ = state;
    time_ = normalizedTime;
    fresh_ = true;
    RunHooks(true);
    return StillBound(binding);
}

void Animator::RunHooks(bool enter) {
    const uint32_t binding = binding_;
    const AnimatorStateInfo info = GetCurrentStateInfo();
    // Stays valid if a hook swaps the controller: the list then lives in retired_.
    BehaviourList& list = behaviours_[state_];
    for (size_t i = 0; i < list.size(); ++i) {
        StateMachineBehaviour& b = *list[i];
        try {
            if (enter)
                b.OnStateEnter(*this, info);
            else
                b.OnStateExit(*this, info);
        } catch (...) {
            Engine::ReportException(this, enter ? "OnStateEnter" : "OnStateExit");
        }
        if (!StillBound(binding)) return;
    }
}

// Take a mark at 0.25 and a step from 0.2 to 0.25: it passes now, and the next step, starting at
// 0.25, no longer takes it. In a state just entered the start itself counts, so an event at 0 is
// sent.
bool Animator::Passed(float mark, float from, float to) const {
    return (fresh_ ? mark >= from : mark > from + kMarkSlack) && mark <= to + kMarkSlack;
}

bool Animator::SendEvents(float from, float to) {
    const AnimatorState& s = controller_->states[state_];
    if (s.events.empty()) return true;
    const uint32_t binding = binding_;
    // A looping state sends its events again on every run it passes.
    const int firstRun = s.loop ? static_cast<int>(std::floor(from)) : 0;
    // A looping step from 0.9 to 1.15 covers runs 0 and 1: an event at 0.95 is met in the first
    // and one at 0.1, as 1.1, in the second. Without looping only run 0 exists, so each event is
    // passed once.
    const int lastRun = s.loop ? static_cast<int>(std::floor(to + kMarkSlack)) : 0;
    for (int run = firstRun; run <= lastRun; ++run)
        for (const AnimationEvent& e : s.events) {
            if (!Passed(static_cast<float>(run) + e.normalizedTime, from, to)) continue;
            if (SendAnimationEvent(gameObject(), e) == 0)
                ReportOnce("event " + e.function,
                           DebugName() + ": no component has a method '" + e.function +
                               "' for the animation event in state '" + s.name + "'");
            if (!StillBound(binding)) return false;
        }
    return true;
}

// Every condition must hold. With no conditions and no exit time the transition is taken at the
// first chance.
bool Animator::Holds(const AnimatorTransition& t, float from, float to) const {
    for (const AnimatorCondition& c : t.conditions) {
        const Value& v = values_[c.parameter];
        switch (c.mode) {
            case AnimatorConditionMode::Greater:
                if (!(v.number > c.threshold)) return false;
                break;
            case AnimatorConditionMode::Less:
                if (!(v.number < c.threshold)) return false;
                break;
            case AnimatorConditionMode::True:
            case AnimatorConditionMode::Trigger:
                if (!v.flag) return false;
                break;
            case AnimatorConditionMode::False:
                if (v.flag) return false;
                break;
        }
    }
    if (!t.hasExitTime) return true;
    // Without looping, the exit time is a threshold that stays met, so the transition can still
    // wait for its conditions afterwards.
    if (!controller_->states[state_].loop) return to + kMarkSlack >= t.exitTime;
    // A looping state reaches its exit time once per run.
    const float run = std::max(0.f, std::ceil(from - t.exitTime));
    // For exit time 0.25 and a step from 1.25, run is 1 and its mark lies on the start, already
    // passed; the second test covers the next one, 2.25. The floor of 0 on run makes an exit time
    // of 2.5 wait for the third run instead of leaving at 0.5.
    return Passed(t.exitTime + run, from, to) || Passed(t.exitTime + run + 1.f, from, to);
}

// Transitions from any state come before the state's own, and within each list the first that
// holds wins.
const AnimatorTransition* Animator::ChooseTransition(float from, float to) const {
    for (const AnimatorTransition& t : controller_->anyStateTransitions) {
        // Otherwise a condition that stays true would enter the same state again on every step.
        if (t.to == state_ && !t.canTransitionToSelf) continue;
        if (Holds(t, from, to)) return &t;
    }
    for (const AnimatorTransition& t : controller_->states[state_].transitions)
        if (Holds(t, from, to)) return &t;
    return nullptr;
}

// The result indexes both the controller's parameters and values_; -1 tells the caller to do
// nothing.
int Animator::Parameter(const std::string& name, AnimatorParameterType type) const {
    // Without a controller the failed load has already been reported.
    if (!controller_) return -1;
    const int i = controller_->FindParameter(name);
    if (i < 0) {
        ReportOnce(name, DebugName() + ": parameter '" + name + "' does not exist");
        return -1;
    }
    const AnimatorParameterType actual = controller_->parameters[i].type;
    if (actual != type) {
        ReportOnce(name, DebugName() + ": parameter '" + name + "' is a " + KindName(actual) +
                             ", not a " + KindName(type));
        return -1;
    }
    return i;
}

// Calls made every frame would flood the log, so each key is reported once until the controller
// changes.
void Animator::ReportOnce(const std::string& key, const std::string& text) const {
    if (std::find(reported_.begin(), reported_.end(), key) != reported_.end()) return;
    reported_.push_back(key);
    Log::Error(text);
}

}  // namespace engine
