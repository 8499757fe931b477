/*
 * Implements the behaviours, event listener and fixture that the animation tests share. Controller
 * JSON names the behaviours by type, the registry creates them, and the animator calls their hooks
 * during a step. What they observe goes into one static journal, which the fixture empties before
 * a test. The fixture also builds the object and binds parsed controllers to its animator.
 */
#include "Fixtures.h"

#include <algorithm>

#include "engine/animation/AnimatorControllerParser.h"
#include "engine/animation/StateBehaviours.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine::testing {

std::vector<std::string>& AnimJournal() {
    // Created on first use and kept until the program ends, so entries carry over between tests
    // unless a fixture clears them.
    static std::vector<std::string> journal;
    return journal;
}

void JournalBehaviour::Reflect(TypeBuilder<JournalBehaviour>& t) {
    t.Base<StateMachineBehaviour>();
    // The string is the key used in controller JSON, so renaming it breaks the controllers that
    // set it.
    t.Field("label", &JournalBehaviour::label);
}

void JournalBehaviour::OnStateEnter(Animator& animator, const AnimatorStateInfo& state) {
    // Writes both the state the hook is called for and the one the animator reports at that
    // moment. The two differ if a hook runs on the wrong side of a state change.
    AnimJournal().push_back(label + ".enter " + state.name + " in " +
                            animator.GetCurrentStateInfo().name);
}

void JournalBehaviour::OnStateExit(Animator& animator, const AnimatorStateInfo& state) {
    AnimJournal().push_back(label + ".exit " + state.name + " in " +
                            animator.GetCurrentStateInfo().name);
}

void HoldBool::Reflect(TypeBuilder<HoldBool>& t) {
    t.Base<StateMachineBehaviour>();
    t.Field("TargetParameter", &HoldBool::TargetParameter);
}

void HoldBool::OnStateEnter(Animator& animator, const AnimatorStateInfo&) {
    animator.SetBool(TargetParameter, true);
}

// The flag is true only between the two hooks, so a state left without its exit hook would leave
// it set.
void HoldBool::OnStateExit(Animator& animator, const AnimatorStateInfo&) {
    animator.SetBool(TargetParameter, false);
}

void DestroyOnEnter::Reflect(TypeBuilder<DestroyOnEnter>& t) {
    t.Base<StateMachineBehaviour>();
}

void DestroyOnEnter::OnStateEnter(Animator& animator, const AnimatorStateInfo&) {
    // Runs in the middle of the animator's own step, which has to notice this and call no further
    // behaviours.
    Destroy(&animator.gameObject());
}

void UnbindOnEnter::Reflect(TypeBuilder<UnbindOnEnter>& t) {
    t.Base<StateMachineBehaviour>();
}

void UnbindOnEnter::OnStateEnter(Animator& animator, const AnimatorStateInfo&) {
    // The empty pointer is given its full type to pick the overload that takes a controller and
    // not the one that takes a file path.
    animator.SetController(std::shared_ptr<const AnimatorController>{});
}

void EventListener::Reflect(TypeBuilder<EventListener>& t) {
    // Events name their function in JSON, so the methods are registered by name. Together they
    // cover no argument, an int, a float and a string.
    t.Method("OnFootStep", &EventListener::OnFootStep);
    t.Method("Count", &EventListener::Count);
    t.Method("Amount", &EventListener::Amount);
    t.Method("Say", &EventListener::Say);
}

// Without registration the parser refuses a controller that uses the type, with "unknown state
// behaviour type".
REGISTER_STATE_BEHAVIOUR(JournalBehaviour)
REGISTER_STATE_BEHAVIOUR(HoldBool)
REGISTER_STATE_BEHAVIOUR(DestroyOnEnter)
REGISTER_STATE_BEHAVIOUR(UnbindOnEnter)
REGISTER_TYPE(EventListener)

std::shared_ptr<AnimatorController> ParseOrFail(const std::string& controllerJson) {
    std::string error;
    auto c = ParseAnimatorController(nlohmann::json::parse(controllerJson), "test.json", error);
    // EXPECT and not ASSERT, because ASSERT needs a function that returns void. A failed parse
    // therefore returns null, and a caller that reads the result must check it.
    EXPECT_TRUE(c) << error;
    return c;
}

void AnimatorTest::SetUp() {
    // The base goes first, because the object is made in the world it sets up.
    EngineTest::SetUp();
    AnimJournal().clear();
    object = &Make("Monster");
    animator = &object->AddComponent<Animator>();
}

Animator& AnimatorTest::Animate(const std::string& controllerJson) {
    // Only binds; no state is entered until the test steps. After a parse error this binds null,
    // with the test already marked as failed.
    animator->SetController(ParseOrFail(controllerJson));
    return *animator;
}

int AnimatorTest::Count(const std::string& entry) const {
    return static_cast<int>(std::count(AnimJournal().begin(), AnimJournal().end(), entry));
}

}  // namespace engine::testing
