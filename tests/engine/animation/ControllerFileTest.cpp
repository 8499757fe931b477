/*
 * Loads controllers and a scene from the test assets and checks them from the file to the running
 * animator. Paths are resolved against an asset root that the fixture sets before a test and sets
 * again afterwards. Load failures are judged by the captured log: one line for the failure, and no
 * more when the animator is used later.
 */
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "engine/animation/SkinnedMeshRenderer.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

using namespace engine;
using namespace engine::testing;

namespace {

class ControllerFiles : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The journal is static and outlives a test, so old "step" entries would be counted by
        // Steps.
        AnimJournal().clear();
        Paths::SetAssets(PROJECT_SOURCE_DIR "/tests/engine/animation/assets");
    }
    void TearDown() override {
        EngineTest::TearDown();
        // The root is global to the process, so it must not stay on this folder for tests that run
        // later.
        Paths::SetAssets("");
    }
    // Counts only entries equal to "step", the text EventListener::OnFootStep writes; hook entries
    // do not match.
    int Steps() const {
        return static_cast<int>(std::count(AnimJournal().begin(), AnimJournal().end(), "step"));
    }
};

TEST_F(ControllerFiles, TheSandboxSceneWalksSwingsAndKeepsItsBlendShape) {
    // The capture has to exist before the scene loads, since the missing controller is reported
    // during loading.
    LogCapture log;
    ASSERT_TRUE(SceneManager::LoadScene(
        PROJECT_SOURCE_DIR "/tests/engine/animation/assets/scenes/animator_sandbox.json"));
    // The ghost's controller is missing: one line, and the scene runs on.
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(
        log.Contains("Ghost (Animator): cannot load animator controller "
                     "animators/missing.json: no such file"));

    GameObject* monster = SceneManager::GetActiveScene()->Find("Monster");
    ASSERT_NE(monster, nullptr);
    auto* animator = monster->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->runtimeController(), nullptr);
    EXPECT_FLOAT_EQ(monster->GetComponent<SkinnedMeshRenderer>()->GetBlendShapeWeight(0), 100.f);

    animator->SetFloat("Speed", 0.5f);
    Run(2.f);
    EXPECT_EQ(animator->GetCurrentStateInfo().name, "Walk");
    EXPECT_EQ(Steps(), 4);
    animator->SetTrigger("Attack");
    Step();
    EXPECT_EQ(animator->GetCurrentStateInfo().name, "Swing");
    EXPECT_TRUE(animator->GetBool("isAttacking"));
    // Still the one error from loading: two seconds of play and a swing have added none.
    EXPECT_EQ(log.ErrorCount(), 1);
}

TEST_F(ControllerFiles, AnimatorsOfOneFileShareItsController) {
    Animator& a = Make("A").AddComponent<Animator>();
    Animator& b = Make("B").AddComponent<Animator>();
    ASSERT_TRUE(a.SetController("animators/sandbox.json"));
    ASSERT_TRUE(b.SetController("animators/sandbox.json"));
    // Equal pointers mean that one controller serves both animators. Parameters and current state
    // belong to the animator, so setting Speed on the first leaves the second in Idle.
    EXPECT_EQ(a.runtimeController(), b.runtimeController());
    a.SetFloat("Speed", 1.f);
    Step(2);
    EXPECT_EQ(a.GetCurrentStateInfo().name, "Walk");
    EXPECT_EQ(b.GetCurrentStateInfo().name, "Idle");
}

TEST_F(ControllerFiles, ABrokenFileLogsOneLineThatSaysWhy) {
    LogCapture log;
    Animator& a = Make("A").AddComponent<Animator>();
    EXPECT_FALSE(a.SetController("animators/broken.json"));
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(
        log.Contains("animators/broken.json: state 'Idle': transition 1: 'Nowhere' is not "
                     "a state"));
    // After the failed load the animator has no controller, and using it must not add a second
    // error.
    a.SetFloat("Speed", 1.f);
    Step(3);
    EXPECT_EQ(log.ErrorCount(), 1);
}

}  // namespace
