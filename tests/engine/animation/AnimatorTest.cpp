/*
 * Drives an Animator through small JSON controllers and checks which state it is in, how far that
 * state has played and what its behaviours noted. Parameter writes and Play change the state only
 * when a step runs, so a test sets its inputs first, then steps and looks. One step is 1/60 s of
 * game time, and step counts are chosen as fractions of a state's length. Behaviours report
 * through one shared journal, which some tests clear after the first step to drop the entry of the
 * default state.
 */
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Idle <-> Walk on "Speed"; a swing on the "Attack" trigger from any state that plays once
// and returns to Idle; a stun on the "Stun" bool from any state.
const char* kMonster = R"({
  "parameters": [
    {"name": "Speed", "type": "float", "default": 0},
    {"name": "Stun", "type": "bool"},
    {"name": "isAttacking", "type": "bool"},
    {"name": "Attack", "type": "trigger"}
  ],
  "defaultState": "Idle",
  "states": [
    {"name": "Walk", "length": 0.5, "loop": true,
     "behaviours": [{"type": "JournalBehaviour", "label": "walk"}],
     "transitions": [{"to": "Idle", "conditions": [{"parameter": "Speed", "mode": "less",
                                                     "threshold": 0.1}]}]},
    {"name": "Idle", "length": 1, "loop": true,
     "behaviours": [{"type": "JournalBehaviour", "label": "idle"}],
     "transitions": [{"to": "Walk", "conditions": [{"parameter": "Speed", "mode": "greater",
                                                     "threshold": 0.1}]}]},
    {"name": "Swing", "length": 0.5,
     "behaviours": [{"type": "HoldBool", "TargetParameter": "isAttacking"}],
     "transitions": [{"to": "Idle", "exitTime": 1}]},
    {"name": "Stunned", "length": 1, "loop": true,
     "transitions": [{"to": "Idle", "conditions": [{"parameter": "Stun", "mode": "false"}]}]}
  ],
  "anyStateTransitions": [
    {"to": "Stunned", "conditions": [{"parameter": "Stun", "mode": "true"}]},
    {"to": "Swing", "conditions": [{"parameter": "Attack", "mode": "trigger"}]}
  ]
})";

// Binding a controller already makes the animator name its default state, but the enter hook waits
// for the first step, so the journal is empty until then. That step also moves time on: 1/60 s in
// a state of length 1 gives 1/60.
TEST_F(AnimatorTest, EntersTheDefaultStateAtItsFirstStep) {
    Animate(kMonster);
    EXPECT_EQ(State(), "Idle");
    EXPECT_TRUE(AnimJournal().empty());
    Step();
    EXPECT_EQ(AnimJournal(), std::vector<std::string>{"idle.enter Idle in Idle"});
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 1.f / 60.f, 1e-5f);
}

// 0.5 is above the threshold of 0.1 and 0 is below it. The two conditions cannot hold at once, so
// the ten steps in Walk must not bounce back to Idle.
TEST_F(AnimatorTest, FloatConditionsMoveBetweenStates) {
    Animate(kMonster);
    Step();
    animator->SetFloat("Speed", 0.5f);
    Step();
    EXPECT_EQ(State(), "Walk");
    Step(10);
    EXPECT_EQ(State(), "Walk");
    animator->SetFloat("Speed", 0.f);
    Step();
    EXPECT_EQ(State(), "Idle");
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.f);
}

TEST_F(AnimatorTest, ExitHooksRunBeforeTheStateChangesAndEnterHooksAfter) {
    Animate(kMonster);
    Step();
    AnimJournal().clear();
    animator->SetFloat("Speed", 1.f);
    Step();
    // The name after "in" is the animator's current state while the hook runs. The exit hook still
    // sees Idle and the enter hook already sees Walk, which fixes the order: exit, switch, enter.
    EXPECT_EQ(AnimJournal(),
              (std::vector<std::string>{"idle.exit Idle in Idle", "walk.enter Walk in Walk"}));
}

TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndDoNotReenterTheirTarget) {
    Animate(kMonster);
    Step();
    // With Speed at 1 the way from Idle to Walk is open too, so landing in Stunned shows that
    // any-state transitions are tried before the state's own.
    animator->SetFloat("Speed", 1.f);
    animator->SetBool("Stun", true);
    Step();
    EXPECT_EQ(State(), "Stunned");
    // Stun stays true for these 30 steps. If the transition took its own target again, time would
    // keep starting over; instead it reaches 30/60 = 0.5. The step that made the transition adds
    // no time.
    Step(30);
    EXPECT_EQ(State(), "Stunned");
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 0.5f, 1e-4f);
    animator->SetBool("Stun", false);
    // Speed is still 1, yet this step ends in Idle and not in Walk, because it takes one
    // transition and stops there.
    Step();
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, ExitTimeEndsAStateThatDoesNotLoop) {
    Animate(kMonster);
    Step();
    animator->SetTrigger("Attack");
    Step();
    ASSERT_EQ(State(), "Swing");
    Step(29);  // 29/30 of the swing
    EXPECT_EQ(State(), "Swing");
    // Swing lasts 0.5 s, so the 30th step after the entering one brings it to 1, its exit time,
    // and it must leave in that very step.
    Step();
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, TriggersAreConsumedByTheTransitionThatUsesThem) {
    Animate(kMonster);
    Step();
    animator->SetTrigger("Attack");
    Step();
    EXPECT_EQ(State(), "Swing");
    // 30 steps finish the swing and one more runs in Idle, where a trigger that was still set
    // would start Swing again.
    Step(31);
    EXPECT_EQ(State(), "Idle");  // no second swing: the trigger went with the first
    Step(60);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, ATriggerWaitsUntilATransitionCanTakeIt) {
    // No defaultState is given, so the animator starts in the first state listed. Go is set while
    // Shut has no transition that reads it, and it has to survive the steps spent there.
    Animate(R"({
      "parameters": [{"name": "Open", "type": "bool"}, {"name": "Go", "type": "trigger"}],
      "states": [
        {"name": "Shut", "transitions": [{"to": "Ajar",
                                          "conditions": [{"parameter": "Open", "mode": "true"}]}]},
        {"name": "Ajar", "transitions": [{"to": "Wide",
                                          "conditions": [{"parameter": "Go", "mode": "trigger"}]}]},
        {"name": "Wide"}]})");
    animator->SetTrigger("Go");
    Step(10);
    EXPECT_EQ(State(), "Shut");
    animator->SetBool("Open", true);
    Step();
    EXPECT_EQ(State(), "Ajar");
    // Go is still pending on arrival in Ajar, but a step takes one transition, so Wide needs a
    // second step.
    Step();
    EXPECT_EQ(State(), "Wide");
}

TEST_F(AnimatorTest, ResetTriggerClearsAPendingTrigger) {
    Animate(kMonster);
    Step();
    animator->SetTrigger("Attack");
    animator->ResetTrigger("Attack");
    Step(5);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, ALoopingStateTakesItsExitTimeOncePerRun) {
    // On a looping state the exit time is a mark passed once in each run, here at 0.5 and 1.5,
    // which are steps 30 and 90. A condition that turns true after a mark has to wait for the next
    // one.
    Animate(R"({
      "parameters": [{"name": "Done", "type": "bool"}],
      "states": [
        {"name": "Loop", "length": 1, "loop": true,
         "transitions": [{"to": "End", "exitTime": 0.5,
                          "conditions": [{"parameter": "Done", "mode": "true"}]}]},
        {"name": "End"}]})");
    Step(40);  // past the first mark at 0.5 with the condition false
    animator->SetBool("Done", true);
    Step(10);  // t = 50/60: the mark is behind
    EXPECT_EQ(State(), "Loop");
    Step(39);  // t = 89/60 < 1.5
    EXPECT_EQ(State(), "Loop");
    Step();  // t = 1.5
    EXPECT_EQ(State(), "End");
}

// Sets "Attack" on frame 3 and writes down, at each frame tick, the state and the flag the
// swing's behaviour holds.
class Attacker : public Component {
public:
    // Not owned. Update uses it without a check, so it must be set before the first step.
    Animator* anim = nullptr;
    int frame = 0;
    std::vector<std::string> seen;
    void Update() override {
        ++frame;
        // The note is taken before the trigger is set, so frame 3 still records Idle and the swing
        // can show at frame 4 at the earliest.
        seen.push_back(anim->GetCurrentStateInfo().name +
                       (anim->GetBool("isAttacking") ? "+" : ""));
        if (frame == 3) anim->SetTrigger("Attack");
    }
};

TEST_F(AnimatorTest, ATriggerSetInAFrameTickIsTakenBeforeTheNextFrameTick) {
    Animate(kMonster);
    auto& attacker = object->AddComponent<Attacker>();
    attacker.anim = animator;
    Step(5);
    // State and flag change together at frame 4, so the animator has run, enter hook included,
    // between the ticks of frames 3 and 4.
    EXPECT_EQ(attacker.seen,
              (std::vector<std::string>{"Idle", "Idle", "Idle", "Swing+", "Swing+"}));
    Step(30);
    EXPECT_EQ(attacker.seen.back(), "Idle");
    EXPECT_FALSE(animator->GetBool("isAttacking"));
}

TEST_F(AnimatorTest, PlaySwitchesAtTheNextStepWithItsHooks) {
    Animate(kMonster);
    Step();
    AnimJournal().clear();
    // Speed has to be above 0.1, or Walk's own transition back to Idle would be open as soon as
    // Walk plays.
    animator->SetFloat("Speed", 1.f);
    animator->Play("Walk", 0.5f);
    EXPECT_EQ(State(), "Idle");
    Step();
    EXPECT_EQ(State(), "Walk");
    EXPECT_EQ(AnimJournal(),
              (std::vector<std::string>{"idle.exit Idle in Idle", "walk.enter Walk in Walk"}));
    // Unlike a step that takes a transition, a step that carries out Play also advances time: 1/60
    // s of a 0.5 s state adds 1/30 to the requested 0.5.
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 0.5f + 1.f / 30.f, 1e-4f);
}

TEST_F(AnimatorTest, PlayBeforeTheFirstStepSkipsTheDefaultState) {
    Animate(kMonster);
    animator->SetFloat("Speed", 1.f);
    animator->Play("Walk");
    Step();
    EXPECT_EQ(AnimJournal(), std::vector<std::string>{"walk.enter Walk in Walk"});
}

TEST_F(AnimatorTest, GameTimeDrivesTheAnimator) {
    Animate(kMonster);
    Step();
    Time::SetTimeScale(0.f);
    animator->SetTrigger("Attack");
    Step(60);
    EXPECT_EQ(State(), "Swing");  // transitions still run; the swing stands still
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 0.f, 1e-6f);
    Time::SetTimeScale(1.f);
    // The frozen steps left Swing at 0, so it needs its full 30 steps once time runs again.
    Step(30);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, ADisabledAnimatorStandsStillAndKeepsItsState) {
    Animate(kMonster);
    Step(6);
    const float t = animator->GetCurrentStateInfo().normalizedTime;
    animator->SetEnabled(false);
    // A write made while the animator is disabled is kept, so the first step after enabling goes
    // straight to Walk.
    animator->SetFloat("Speed", 1.f);
    Step(10);
    EXPECT_EQ(State(), "Idle");
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, t);
    animator->SetEnabled(true);
    Step();
    EXPECT_EQ(State(), "Walk");
}

TEST_F(AnimatorTest, UnknownNamesLogOneErrorLineEach) {
    Animate(kMonster);
    // A wrong name is reported once however often it is used: five writes of Sped, one read of
    // Caught and two calls of Play with Dance make three errors. Reading an unknown bool gives
    // false.
    LogCapture log;
    for (int i = 0; i < 5; ++i) {
        animator->SetFloat("Sped", 1.f);
        Step();
    }
    EXPECT_FALSE(animator->GetBool("Caught"));
    animator->Play("Dance");
    animator->Play("Dance");
    EXPECT_EQ(log.ErrorCount(), 3);
    EXPECT_TRUE(log.Contains("Monster (Animator): parameter 'Sped' does not exist"));
    EXPECT_TRUE(log.Contains("parameter 'Caught' does not exist"));
    EXPECT_TRUE(log.Contains("state 'Dance' does not exist"));
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, AParameterOfAnotherKindIsNotWritten) {
    Animate(kMonster);
    LogCapture log;
    // A write of the wrong kind is reported and dropped. Nothing is converted, so true does not
    // become 1 and both parameters keep their starting values.
    animator->SetBool("Speed", true);
    animator->SetFloat("Stun", 1.f);
    EXPECT_TRUE(log.Contains("parameter 'Speed' is a float, not a bool"));
    EXPECT_TRUE(log.Contains("parameter 'Stun' is a bool, not a float"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.f);
    EXPECT_FALSE(animator->GetBool("Stun"));
}

TEST_F(AnimatorTest, ParametersStartAtTheirDefaults) {
    Animate(R"({"parameters": [{"name": "Speed", "type": "float", "default": 0.5},
                               {"name": "Idle", "type": "bool", "default": true}],
                "states": [{"name": "A"}]})");
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.5f);
    EXPECT_TRUE(animator->GetBool("Idle"));
    EXPECT_TRUE(animator->HasParameter("Idle"));
    EXPECT_FALSE(animator->HasParameter("Run"));
}

TEST_F(AnimatorTest, ABehaviourThatDestroysItsObjectEndsTheStepQuietly) {
    // DestroyOnEnter is listed first, so an empty journal means that the second behaviour's enter
    // hook was not called once the object was destroyed.
    Animate(R"({"states": [{"name": "A", "behaviours": [{"type": "DestroyOnEnter"},
                                                        {"type": "JournalBehaviour"}]}]})");
    LogCapture log;
    Step(3);
    // The object has been destroyed, so the checks use the journal and the log and leave the
    // animator pointer alone.
    EXPECT_TRUE(AnimJournal().empty());
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(AnimatorTest, ABehaviourThatReplacesTheControllerEndsTheStep) {
    Animate(R"({"states": [{"name": "A", "behaviours": [{"type": "UnbindOnEnter"},
                                                        {"type": "JournalBehaviour"}]}]})");
    Step(3);
    EXPECT_TRUE(AnimJournal().empty());
    // Here the animator outlives the hook and can still be asked, which the test with the
    // destroyed object cannot do.
    EXPECT_EQ(animator->runtimeController(), nullptr);
    EXPECT_EQ(State(), "");
}

TEST_F(AnimatorTest, WithoutAControllerTheAnimatorIsIdleAndSilent) {
    LogCapture log;
    // With no controller bound, an unknown parameter is not an error, unlike a wrong name in a
    // bound controller.
    animator->SetFloat("Speed", 1.f);
    animator->SetTrigger("Attack");
    Step(3);
    EXPECT_EQ(State(), "");
    EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace
