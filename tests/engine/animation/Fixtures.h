// Test behaviours and an event listener that write what happens to them into a journal,
// and a fixture that builds an animated object from controller JSON.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Component.h"
#include "engine/reflect/TypeFwd.h"
#include "support/EngineFixture.h"

namespace engine::testing {

std::vector<std::string>& AnimJournal();

// Notes "<label>.enter <state> in <current state>" (and ".exit") in the journal.
class JournalBehaviour : public StateMachineBehaviour {
public:
    std::string label = "b";
    static void Reflect(TypeBuilder<JournalBehaviour>& t);
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override;
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state) override;
};

// Holds an animator bool while its state plays, the way the game's swing flag is kept.
class HoldBool : public StateMachineBehaviour {
public:
    std::string TargetParameter;
    static void Reflect(TypeBuilder<HoldBool>& t);
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override;
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state) override;
};

// Destroys the animated object from its enter hook.
class DestroyOnEnter : public StateMachineBehaviour {
public:
    static void Reflect(TypeBuilder<DestroyOnEnter>& t);
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override;
};

// Gives its animator an empty controller from its enter hook.
class UnbindOnEnter : public StateMachineBehaviour {
public:
    static void Reflect(TypeBuilder<UnbindOnEnter>& t);
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override;
};

// Receives animation events.
class EventListener : public Component {
public:
    static void Reflect(TypeBuilder<EventListener>& t);
    void OnFootStep() { AnimJournal().push_back("step"); }
    void Count(int n) { AnimJournal().push_back("count " + std::to_string(n)); }
    void Amount(float f) { AnimJournal().push_back("amount " + std::to_string(f)); }
    void Say(std::string s) { AnimJournal().push_back("say " + s); }
};

class AnimatorTest : public EngineTest {
protected:
    void SetUp() override;
    // Parses the controller (failing the test on a parse error) and binds it.
    Animator& Animate(const std::string& controllerJson);
    int Count(const std::string& entry) const;
    std::string State() const { return animator->GetCurrentStateInfo().name; }

    GameObject* object = nullptr;
    Animator* animator = nullptr;
};

std::shared_ptr<AnimatorController> ParseOrFail(const std::string& controllerJson);

}  // namespace engine::testing
