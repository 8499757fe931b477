/*
 * Checks when the engine calls a component's hooks as objects are made, switched, destroyed and
 * carried between scenes. Most tests build a few objects, call Step to run frames, then compare
 * the shared Journal and the probe's update counter with the expected order. Because the journal
 * holds plain strings, it can still be read after the objects are gone. The last tests cover
 * systems: when a new one joins the frame loop and which engine teardown hooks see.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/Scene.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace engine::testing;

class Lifecycle : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The journal is a static that outlives each test, so entries left by the test before
        // would break the exact comparisons.
        Journal().clear();
    }
    Probe& AddProbe(GameObject& o, const std::string& label) {
        auto& p = o.AddComponent<Probe>();
        // Set after AddComponent, so on an active object Awake and OnEnable are already noted
        // under the default label "probe".
        p.label = label;
        return p;
    }
};

TEST_F(Lifecycle, CreationAndEnableComeAtOnceStartBeforeTheFirstUpdate) {
    GameObject& a = Make("A");
    Probe& p = AddProbe(a, "a");
    EXPECT_EQ(Journal(), (std::vector<std::string>{"probe.Awake", "probe.OnEnable"}));
    EXPECT_EQ(p.updates, 0);
    Step();
    EXPECT_EQ(Journal().back(), "a.Start");
    EXPECT_EQ(p.updates, 1);
    Step(3);
    // Four steps in all: Start stays at one entry while updates goes from 1 to 4.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "a.Start"), 1);
    EXPECT_EQ(p.updates, 4);
}

TEST_F(Lifecycle, InactiveObjectsWakeWhenFirstSwitchedOnAndStartOnlyOnce) {
    GameObject& parent = Make("Env");
    parent.SetActive(false);
    GameObject& child = Make("Lamp");
    // Parenting under the inactive object comes before AddProbe, so Awake waits until the parent
    // is switched on and is noted as "lamp", not "probe".
    child.transform().SetParent(&parent.transform());
    Probe& p = AddProbe(child, "lamp");
    Step();
    EXPECT_TRUE(Journal().empty());
    EXPECT_FALSE(child.activeInHierarchy());

    parent.SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"lamp.Awake", "lamp.OnEnable"}));
    Step();
    parent.SetActive(false);
    parent.SetActive(true);
    Step();
    std::vector<std::string> expected{"lamp.Awake", "lamp.OnEnable", "lamp.Start", "lamp.OnDisable",
                                      "lamp.OnEnable"};
    EXPECT_EQ(Journal(), expected);
    // Of the three steps, the first ran while the parent was off and adds nothing.
    EXPECT_EQ(p.updates, 2);
}

TEST_F(Lifecycle, DisabledComponentGetsNoUpdateAndStartsWhenEnabled) {
    GameObject& a = Make("A");
    Probe& p = AddProbe(a, "a");
    p.SetEnabled(false);
    Step(2);
    EXPECT_EQ(p.updates, 0);
    // The last entry is still the disable after two steps, so Start was held back along with
    // Update.
    EXPECT_EQ(Journal().back(), "a.OnDisable");
    p.SetEnabled(true);
    Step();
    EXPECT_EQ(Journal().back(), "a.Start");
    EXPECT_EQ(p.updates, 1);
}

TEST_F(Lifecycle, DestroyTakesEffectAtOnceForTheObjectItsChildrenAndRefs) {
    GameObject& a = Make("A");
    GameObject& child = Make("B");
    child.transform().SetParent(&a.transform());
    AddProbe(a, "a");
    Probe& pc = AddProbe(child, "b");
    Ref<GameObject> refA(a);
    Ref<Probe> refChild(pc);
    Step();
    // Drops the creation entries so that front() below is the first call made by Destroy.
    Journal().clear();

    Destroy(&a);
    EXPECT_FALSE(refA.alive());
    EXPECT_FALSE(refChild.alive());
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "a.OnDestroy"), 1);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "b.OnDestroy"), 1);
    // The parent's OnDisable comes before any other hook, the child's included.
    EXPECT_EQ(Journal().front(), "a.OnDisable");
    EXPECT_EQ(SceneManager::GetActiveScene()->Find("A"), nullptr);
    Step();  // memory is released at frame end without touching the dead objects
    EXPECT_TRUE(SceneManager::GetActiveScene()->objects().empty());
}

TEST_F(Lifecycle, MissingReferenceIsLoggedAndTheFrameGoesOn) {
    struct Faulty : Component {
        Ref<GameObject> target;
        // The target is never assigned, so the call through the empty reference fails in each
        // frame.
        void Update() override { target->SetActive(false); }
    };
    GameObject& a = Make("Broken");
    auto& faulty = a.AddComponent<Faulty>();
    // Gives the reference the field name that the logged message quotes.
    faulty.target.SetField("target");
    Probe& p = AddProbe(Make("Fine"), "fine");
    LogCapture log;
    Step(2);
    EXPECT_EQ(p.updates, 2);
    // One entry per step: the faulty component is still updated in the second frame, and the other
    // probe missed neither.
    EXPECT_EQ(log.Count("MissingReference in Broken"), 2);
    EXPECT_TRUE(log.Contains("field 'target' is not set"));
}

TEST_F(Lifecycle, PresenceTestFailsAfterTheSceneIsReplaced) {
    GameObject& a = Make("Manager");
    Ref<GameObject> instance(a);
    EXPECT_TRUE(instance.alive());
    // The old scene's objects die within this call, so the reference is dead before any step runs.
    SceneManager::CreateScene("Next");
    EXPECT_FALSE(instance.alive());
    Step();
}

TEST_F(Lifecycle, PersistentObjectsSurviveASceneChange) {
    GameObject& music = Make("Music");
    AddProbe(music, "music");
    GameObject& child = Make("Source");
    child.transform().SetParent(&music.transform());
    DontDestroyOnLoad(music);
    // An ordinary object left in the old scene, beside the persistent one.
    Make("Level");
    Ref<GameObject> keep(music), childRef(child);
    SceneManager::CreateScene("Next");
    Step();
    EXPECT_TRUE(keep.alive());
    EXPECT_TRUE(childRef.alive());
    EXPECT_EQ(SceneManager::PersistentScene().Find("Music/Source"), &child);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "music.OnDestroy"), 0);
}

namespace {

struct LateSystem : System {
    int frames = 0;
    void BeginFrame() override { ++frames; }
};

struct SpawningSystem : System {
    // GetSystem makes the system if it is not there yet, so the first frame adds one while systems
    // are being run.
    void BeginFrame() override { Engine::Get().GetSystem<LateSystem>(); }
    SystemOrder order() const override { return SystemOrder::Transfers; }
};

}  // namespace

TEST_F(Lifecycle, ASystemMadeDuringAStepJoinsFromTheNextStep) {
    Engine::Get().GetSystem<SpawningSystem>();
    Step();
    LateSystem* late = Engine::Get().FindSystem<LateSystem>();
    ASSERT_NE(late, nullptr);
    // FindSystem only looks up. The system exists after the first step but has had no BeginFrame;
    // the next two steps give it 2.
    EXPECT_EQ(late->frames, 0);
    Step(2);
    EXPECT_EQ(late->frames, 2);
}

TEST_F(Lifecycle, TeardownHooksReachTheEngineBeingReset) {
    struct UsesSystemOnDestroy : Component {
        void OnDestroy() override { Engine::Get().GetSystem<LateSystem>(); }
    };
    Make("Late").AddComponent<UsesSystemOnDestroy>();
    Engine::Reset();
    // The hook ran against the old engine, not a new one left behind.
    EXPECT_EQ(Engine::Get().FindSystem<LateSystem>(), nullptr);
}
