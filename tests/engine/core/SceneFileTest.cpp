/*
 * Writes scene and prefab JSON to a temporary folder, loads it through SceneManager and checks the
 * objects, references and event bindings that come out. Broken files must leave the current scene
 * untouched and report one error. Further tests clone loaded objects with Instantiate and follow
 * where the copied references and calls point. The closing test uses FromJson, which is laxer: it
 * fills a plain struct and passes over what does not fit.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Probe.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/JsonRecord.h"
#include "engine/reflect/SceneLoader.h"
#include "engine/reflect/TypeRegistry.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace engine::testing;
using json = nlohmann::json;

class SceneFiles : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Journal().clear();
        // The process id and the test name keep test processes that run at the same time out of
        // each other's folders.
        dir = std::filesystem::temp_directory_path() /
              ("scenes-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        EngineTest::TearDown();
        std::filesystem::remove_all(dir);
    }
    std::string Write(const std::string& name, const json& doc) {
        auto path = dir / (name + ".json");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the path is handed to a loader.
        std::ofstream(path) << doc.dump(2);
        return path.string();
    }
    std::filesystem::path dir;
};

// Object a refers forward to b and b/kid, which come later in the file, so references can be
// resolved only once the objects exist. A reference is a path of ids, such as "b/kid", whereas
// Find takes a path of names, such as "Beta/Kid".
const json kLevel = json::parse(R"({
  "objects": [
    {"id": "a", "name": "Alpha", "tag": "Player", "layer": "Valuable",
     "position": [1, 2, 3], "rotation": [0, 90, 0],
     "components": [{"type": "Probe", "label": "alpha", "counter": 3, "numbers": [1, 2],
                     "buddy": {"ref": "b/kid"}, "other": {"ref": "b"},
                     "OnSomething": [{"target": "b/kid", "component": "Probe", "method": "Add", "arg": 5},
                                     {"target": "b", "method": "SetActive", "arg": false}]}]},
    {"id": "b", "name": "Beta", "active": true,
     "children": [{"id": "kid", "name": "Kid", "components": [{"type": "Probe", "label": "kid"}]}]}
  ]
})");

TEST_F(SceneFiles, LoadBuildsObjectsFieldsReferencesAndBindings) {
    ASSERT_TRUE(SceneManager::LoadScene(Write("Level", kLevel)));
    Scene* scene = SceneManager::GetActiveScene();
    // The scene takes its name from the file name without the extension.
    EXPECT_EQ(scene->name(), "Level");
    GameObject* alpha = scene->Find("Alpha");
    GameObject* kid = scene->Find("Beta/Kid");
    ASSERT_TRUE(alpha && kid);
    EXPECT_EQ(alpha->tag(), "Player");
    EXPECT_EQ(alpha->layer(), 7);
    EXPECT_VEC3_NEAR(alpha->transform().position(), Vec3(1, 2, 3), 1e-6);
    Probe* p = alpha->GetComponent<Probe>();
    EXPECT_EQ(p->counter, 3);
    EXPECT_EQ(p->numbers, (std::vector<int>{1, 2}));
    EXPECT_EQ(p->buddy.get(), kid->GetComponent<Probe>());
    EXPECT_EQ(p->other.get(), scene->Find("Beta"));
    // Runs both bound calls: Add(5) takes the kid's counter from 0 to 5, and SetActive(false)
    // switches off Beta.
    p->Raise();
    EXPECT_EQ(kid->GetComponent<Probe>()->counter, 5);
    EXPECT_FALSE(scene->Find("Beta")->activeSelf());
}

TEST_F(SceneFiles, AllCreationCallsRunBeforeAnyFirstFrameCall) {
    ASSERT_TRUE(SceneManager::LoadScene(Write("Level", kLevel)));
    Step();
    auto firstStart = std::find_if(Journal().begin(), Journal().end(), [](const std::string& s) {
        return s.find(".Start") != std::string::npos;
    });
    // Searches backwards, so this finds the last Awake. Its base() is the position one past that
    // entry.
    auto lastAwake = std::find_if(Journal().rbegin(), Journal().rend(), [](const std::string& s) {
        return s.find(".Awake") != std::string::npos;
    });
    ASSERT_NE(firstStart, Journal().end());
    // Both sides are one more than the index of their entry. With the last Awake at 2 and the
    // first Start at 4 this compares 3 with 5.
    EXPECT_LT(std::distance(Journal().begin(), lastAwake.base()),
              std::distance(Journal().begin(), firstStart) + 1);
    // Also proves that the journal held an Awake at all, as the comparison above would pass
    // without one.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "alpha.Awake"), 1);
}

TEST_F(SceneFiles, AsyncLoadReplacesTheSceneInALaterFrameAndKeepsPersistentObjects) {
    std::string first = Write("First", kLevel);
    std::string second = Write("Second", json::parse(R"({"objects": [{"name": "Only"}]})"));
    ASSERT_TRUE(SceneManager::LoadScene(first));
    GameObject* alpha = SceneManager::GetActiveScene()->Find("Alpha");
    DontDestroyOnLoad(*alpha);
    // Beta dies with the first scene, so it is held by a Ref that can be asked whether it is
    // alive; Alpha is made persistent and a plain pointer to it stays valid.
    Ref<GameObject> beta(SceneManager::GetActiveScene()->Find("Beta"));
    SceneManager::LoadSceneAsync(second);
    // The call only queues the load; the old scene is still active until the next step.
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "First");
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Second");
    EXPECT_FALSE(beta.alive());
    EXPECT_TRUE(alpha->alive());
}

TEST_F(SceneFiles, EveryBrokenFileFailsWithOneMessageNamingTheFileObjectAndField) {
    struct Case {
        const char* scene;
        // A part of the error text, not the whole of it, since the message also names the file.
        const char* message;
    };
    // Each text is valid JSON, so it is the loader's own checks that refuse it. An object without
    // an id goes by its name: two objects that are only named "A" give a duplicate id, and the
    // reference "B" finds an object that has just a name.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "object 'A': Nope: unknown component type"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "colour": 1}]}]})",
         "object 'A': Probe.colour: unknown field"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "counter": "x"}]}]})",
         "object 'A': Probe.counter: expected a whole number"},
        {R"({"objects": [{"name": "A", "layer": "Lava"}]})", "object 'A': layer: unknown layer"},
        {R"({"objects": [{"name": "A", "tag": "Boss"}]})", "object 'A': tag: unknown tag 'Boss'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "other": {"ref": "ghost"}}]}]})",
         "object 'A': Probe.other: no object with id 'ghost'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "buddy": {"ref": "B"}}]},
                         {"name": "B"}]})",
         "object 'A': Probe.buddy: object 'B' has no Probe"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "OnSomething":
             [{"target": "A", "component": "Probe", "method": "Fly"}]}]}]})",
         "Probe has no bindable method 'Fly'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "OnSomething":
             [{"target": "A", "component": "Probe", "method": "Aim", "arg": [1, "x"]}]}]}]})",
         "method 'Aim' takes two numbers [x, y]"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "OnSomething":
             [{"target": {"find": ""}, "method": "SetActive", "arg": false}]}]}]})",
         "a late-bound event target is {\"find\": \"object path\"}"},
        {R"({"objects": [{"name": "A"}, {"name": "A"}]})", "duplicate id 'A'"},
        {R"({"objects": [{"name": "A", "speling": 1}]})", "unknown key 'speling'"},
        {R"({"objects": {}})", "a scene needs an \"objects\" list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        std::string path = Write("Broken", json::parse(c.scene));
        // Made anew for each case, so the count of one error below belongs to this file alone.
        LogCapture log;
        std::string error;
        EXPECT_FALSE(SceneManager::LoadScene(path, &error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_NE(error.find("Broken.json"), std::string::npos) << error;
        EXPECT_EQ(log.ErrorCount(), 1);
        EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Test");  // the old scene stays
        EXPECT_TRUE(Journal().empty());  // nothing of the broken scene woke up
    }
    // Written directly, because Write takes a parsed document and this text cannot be parsed.
    std::ofstream(dir / "Garbled.json") << "{ not json";
    std::string error;
    EXPECT_FALSE(SceneManager::LoadScene((dir / "Garbled.json").string(), &error));
    EXPECT_NE(error.find("not valid JSON"), std::string::npos);
}

TEST_F(SceneFiles, LateBoundCallsReachAPersistentObjectMadeByAnEarlierScene) {
    // A persistent player from one scene, a button in the next that is bound to it by path.
    std::string boot = Write("Boot", json::parse(R"({"objects": [
        {"name": "Player", "components": [{"type": "Probe", "label": "player"}]}]})"));
    // A target given as {"find": ...} is looked up by path when the event is raised, so the file
    // loads although it holds neither Player nor Ghost. The plain target "Button" is an id and has
    // to exist in the file.
    std::string menu = Write("Menu", json::parse(R"({"objects": [
        {"name": "Button", "components": [{"type": "Probe", "OnSomething": [
            {"target": {"find": "Player"}, "component": "Probe", "method": "Add", "arg": 2},
            {"target": {"find": "Ghost"}, "component": "Probe", "method": "Bump"},
            {"target": "Button", "component": "Probe", "method": "Bump"}]}]}]})"));
    ASSERT_TRUE(SceneManager::LoadScene(boot));
    Probe* player = SceneManager::GetActiveScene()->Find("Player")->GetComponent<Probe>();
    // Has to come before the menu is loaded, which destroys what is left of the boot scene.
    DontDestroyOnLoad(player->gameObject());
    ASSERT_TRUE(SceneManager::LoadScene(menu));
    Probe* button = SceneManager::GetActiveScene()->Find("Button")->GetComponent<Probe>();

    LogCapture log;
    button->Raise();
    EXPECT_EQ(player->counter, 2);
    EXPECT_EQ(button->counter, 1);  // a missing target skips only its own call
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.Contains("nothing at 'Ghost' with Probe: Bump"));

    // The lookup happens at each raise: a player made later is found, one gone is not.
    Destroy(&player->gameObject());
    button->Raise();
    // Now both late-bound calls find nothing, so this raise adds two errors to the first one.
    EXPECT_EQ(log.ErrorCount(), 3);
    // Made in the active scene, not the persistent one: the lookup by path covers both.
    GameObject& late = Make("Player");
    Probe& latePlayer = late.AddComponent<Probe>();
    button->Raise();
    // Only the last raise reaches this probe, as it was made after the two before: 0 plus 2.
    EXPECT_EQ(latePlayer.counter, 2);

    // A clone keeps the late binding.
    GameObject* copy = Instantiate(button->gameObject());
    copy->GetComponent<Probe>()->Raise();
    // The copy's Add(2) finds the same player by path and takes it from 2 to 4.
    EXPECT_EQ(latePlayer.counter, 4);
}

TEST_F(SceneFiles, PrefabInstancesTakeOverridesAndKeepTheirInnerReferences) {
    auto prefabDir = std::filesystem::path(PROJECT_SOURCE_DIR) / "assets";
    // Prefab paths are relative to the assets folder, so it points at the temporary folder while
    // the scene loads.
    Paths::SetAssets(dir);
    std::filesystem::create_directories(dir / "prefabs");
    std::ofstream(dir / "prefabs" / "thing.json") << R"({"object": {"id": "thing", "name": "Thing",
        "components": [{"type": "Probe", "label": "thing", "buddy": {"ref": "core"}}],
        "children": [{"id": "core", "name": "Core", "components": [{"type": "Probe"}]}]}})";
    // Both instances contain an object with the id "core", which is no duplicate, because ids
    // inside a prefab belong to their instance. The override's reference to "two" is resolved in
    // the scene instead, and points forward to the second instance.
    json scene = json::parse(R"({"objects": [
        {"prefab": "prefabs/thing.json", "id": "one", "name": "One", "position": [5, 0, 0],
         "components": {"Probe": {"counter": 42, "other": {"ref": "two"}}}},
        {"prefab": "prefabs/thing.json", "id": "two", "name": "Two"}]})");
    ASSERT_TRUE(SceneManager::LoadScene(Write("Prefabs", scene)));
    Paths::SetAssets(prefabDir);
    Scene* s = SceneManager::GetActiveScene();
    Probe* one = s->Find("One")->GetComponent<Probe>();
    EXPECT_EQ(one->counter, 42);
    EXPECT_EQ(one->buddy.get(), s->Find("One/Core")->GetComponent<Probe>());
    EXPECT_EQ(one->other.get(), s->Find("Two"));
    // The second instance has no overrides and its buddy is its own Core, not that of the first.
    EXPECT_EQ(s->Find("Two")->GetComponent<Probe>()->buddy.get(),
              s->Find("Two/Core")->GetComponent<Probe>());
    EXPECT_FLOAT_EQ(s->Find("One")->transform().position().x, 5.f);
}

TEST_F(SceneFiles, CloneRemapsInnerReferencesAndKeepsOuterOnes) {
    ASSERT_TRUE(SceneManager::LoadScene(Write("Level", kLevel)));
    Scene* s = SceneManager::GetActiveScene();
    GameObject* beta = s->Find("Beta");
    Probe* kid = s->Find("Beta/Kid")->GetComponent<Probe>();
    // One reference inside the cloned tree and one out of it. The counter is changed as well, so
    // the clone must copy the live values and not those of the file.
    kid->buddy = kid;
    kid->other = s->Find("Alpha");
    kid->counter = 8;
    GameObject* copy = Instantiate(*beta, Vec3(0, 10, 0), std::nullopt, nullptr);
    ASSERT_NE(copy, nullptr);
    // Searched from the copy's own transform, to reach the copied kid and not the one under Beta.
    Probe* copiedKid = copy->transform().Find("Kid")->gameObject().GetComponent<Probe>();
    ASSERT_NE(copiedKid, kid);
    // The self-reference follows the copy, while Alpha, which lies outside the cloned tree, is
    // still shared.
    EXPECT_EQ(copiedKid->buddy.get(), copiedKid);
    EXPECT_EQ(copiedKid->other.get(), s->Find("Alpha"));
    EXPECT_EQ(copiedKid->counter, 8);
    EXPECT_FLOAT_EQ(copy->transform().position().y, 10.f);
    // One from the load and one from the clone. The second carries the label "kid", so the fields
    // were copied before the copy's Awake ran.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "kid.Awake"), 2);
}

TEST_F(SceneFiles, BoundCallsCarryATwoNumberArgumentThroughLoadAndClone) {
    const json doc = json::parse(R"({"objects": [
      {"id": "a", "name": "A", "components": [{"type": "Probe", "label": "a", "OnSomething":
        [{"target": "a", "component": "Probe", "method": "Aim", "arg": [0.5, -1]}]}]}]})");
    ASSERT_TRUE(SceneManager::LoadScene(Write("Level", doc)));
    GameObject* a = SceneManager::GetActiveScene()->Find("A");
    Probe* probe = a->GetComponent<Probe>();
    probe->Raise();
    EXPECT_EQ(probe->aim, Vec2(0.5f, -1.f));
    // The copy's event targets the copy, with the same argument.
    GameObject* copy = Instantiate(*a, Vec3(0), std::nullopt, nullptr);
    Probe* copied = copy->GetComponent<Probe>();
    // Cleared first, so that the value checked below can come only from raising the copy's event.
    copied->aim = Vec2(0.f);
    copied->Raise();
    EXPECT_EQ(copied->aim, Vec2(0.5f, -1.f));
}

// The defaults differ from the values in the cases below, so a field that was skipped can be told
// from one that was read.
struct Settings {
    int MissCount = 3;
    float AdPercentage = 0.5f;
    std::string AdProvider = "none";
    bool DisableAllAds = false;
    // These names are the JSON keys and are matched with their case: "misscount" does not fill
    // MissCount.
    static void Reflect(TypeBuilder<Settings>& t) {
        t.Field("MissCount", &Settings::MissCount);
        t.Field("AdPercentage", &Settings::AdPercentage);
        t.Field("AdProvider", &Settings::AdProvider);
        t.Field("DisableAllAds", &Settings::DisableAllAds);
    }
};

TEST(JsonRecords, MapByExactNameAndLeaveTheRestAlone) {
    struct Case {
        const char* text;
        bool ok;
        int miss;
        float pct;
        std::string provider;
    };
    // Within an object, unknown keys and values of the wrong type are passed over and the other
    // fields are still read: a MissCount of "five" stays 3 while AdPercentage becomes 1. Only text
    // that is not a JSON object, or cannot be parsed, makes the call fail, and then every field
    // keeps its default.
    const Case cases[] = {
        {R"({"MissCount": 5, "AdPercentage": 0.25, "AdProvider": "cas", "Extra": 1})", true, 5,
         0.25f, "cas"},
        {R"({"misscount": 5})", true, 3, 0.5f, "none"},
        {R"({"MissCount": "five", "AdPercentage": 1})", true, 3, 1.f, "none"},
        {R"({})", true, 3, 0.5f, "none"},
        {R"([1, 2])", false, 3, 0.5f, "none"},
        {R"("text")", false, 3, 0.5f, "none"},
        {R"({"MissCount": )", false, 3, 0.5f, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Fresh for each case, so nothing read by one case shows up as a default in the next.
        Settings s;
        std::string error;
        EXPECT_EQ(FromJson(c.text, s, &error), c.ok);
        EXPECT_EQ(s.MissCount, c.miss);
        EXPECT_FLOAT_EQ(s.AdPercentage, c.pct);
        EXPECT_EQ(s.AdProvider, c.provider);
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
        }
    }
}
