// Scene and prefab files from outside: handles of the wrong type, list overrides that
// replace what references wait on, nesting and cycles, values of the wrong type or range.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Probe.h"
#include "engine/core/JsonFile.h"
#include "engine/core/Scene.h"
#include "engine/reflect/SceneLoader.h"
#include "engine/reflect/TypeRegistry.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace engine::testing;
using json = nlohmann::json;

namespace {

// Gives each test a temporary assets folder and helpers that load scene text from it. Load returns
// the error text and keeps nothing of the scene, so a test that looks at the loaded objects goes
// through SceneManager instead.
class SceneLimits : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Read before the assets folder is changed, so that TearDown can put it back for later
        // tests.
        saved = Paths::Assets();
        dir = std::filesystem::temp_directory_path() /
              ("limits-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Makes both levels at once. An output stream does not create folders, so WriteFile needs
        // "cases" to be there, and one case below names it as a prefab to get the error for a
        // folder.
        std::filesystem::create_directories(dir / "cases");
        Paths::SetAssets(dir);
    }
    void TearDown() override {
        Paths::SetAssets(saved);
        EngineTest::TearDown();
        std::filesystem::remove_all(dir);
    }
    void WriteFile(const std::string& relative, const std::string& text) {
        std::ofstream(dir / relative) << text;
    }
    // Loads scene text the way a scene file is loaded; the error (empty when it loaded).
    std::string Load(const std::string& text) {
        WriteFile("scene.json", text);
        std::string error;
        std::vector<GameObject*> roots;
        // A scene of its own, so the active scene and the objects a test made there are left
        // alone.
        Scene scene("Limits", "");
        bool ok = SceneLoader::LoadFile(dir / "scene.json", scene, roots, error);
        // Removes what was loaded, then steps a frame, since memory is released at frame end. Both
        // happen while the local scene still exists.
        for (GameObject* r : roots) Destroy(r);
        Step();
        // The result and the error text must agree: a failed load without a message fails the
        // test, and so does a message from a load that worked.
        EXPECT_EQ(ok, error.empty()) << error;
        return error;
    }
    // Loads the text and checks the outcome: it loads when expected is empty, else the error
    // names expected. Returns the error.
    std::string ExpectOutcome(const std::string& text, const std::string& expected) {
        std::string error = Load(text);
        // Only the start of the text is printed, because the nested cases run to hundreds of
        // thousands of characters.
        if (expected.empty())
            EXPECT_EQ(error, "") << text.substr(0, 120);
        else
            EXPECT_NE(error.find(expected), std::string::npos)
                << text.substr(0, 120) << "\n -> " << error;
        return error;
    }
    std::filesystem::path dir, saved;
};

// Repeats open and close around inner: "[", "", "]" with a depth of 3 gives "[[[]]]".
std::string Nested(const std::string& open, const std::string& inner, const std::string& close,
                   int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += inner;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

// Writes a live object's handle the way scene files spell it, for example {"handle": [4, 1]} for
// index 4 and generation 1.
std::string Handle(const Object& o) {
    return "{\"handle\": [" + std::to_string(o.handle().index) + ", " +
           std::to_string(o.handle().generation) + "]}";
}

}  // namespace

TEST_F(SceneLimits, AHandleToAnObjectOfAnotherTypeIsALoadError) {
    // The object does hold a Probe, but its handle names the GameObject. The loader must not take
    // one for the other in an event target, a field or a call argument.
    GameObject& plain = Make("Plain");
    Probe& probe = plain.AddComponent<Probe>();
    std::string asTarget = Load(R"({"objects": [{"id": "x", "components": [{"type": "Probe",
        "OnSomething": [{"target": )" +
                                Handle(plain) + R"(, "component": "Probe",
                         "method": "Bump"}]}]}]})");
    EXPECT_NE(asTarget.find("the event target Plain is not a Probe"), std::string::npos)
        << asTarget;
    std::string asField = Load(R"({"objects": [{"id": "x", "components": [{"type": "Probe",
        "buddy": )" + Handle(plain) +
                               "}]}]}");
    EXPECT_NE(asField.find("the handle names Plain, not a Probe"), std::string::npos) << asField;
    std::string asArgument = Load(R"({"objects": [{"id": "x", "components": [{"type": "Probe",
        "OnSomething": [{"target": "x", "component": "Probe", "method": "Follow",
                         "arg": )" +
                                  Handle(plain) + "}]}]}]}");
    EXPECT_NE(asArgument.find("method 'Follow' cannot take Plain"), std::string::npos)
        << asArgument;
    // Code that turns a raw handle into a reference gets the same check.
    EXPECT_TRUE(Ref<Probe>::FromHandle(plain.handle()).empty());
    EXPECT_EQ(Ref<Probe>::FromHandle(probe.handle()).get(), &probe);
    // The right type by handle still loads.
    EXPECT_EQ(Load(R"({"objects": [{"id": "x", "components": [{"type": "Probe", "buddy": )" +
                   Handle(probe) + "}]}]}"),
              "");
}

TEST_F(SceneLimits, ACallOnAnObjectOfAnotherTypeIsRefusedWhenRaised) {
    GameObject& plain = Make("Plain");
    Probe& probe = Make("Holder").AddComponent<Probe>();
    Probe& other = Make("Other").AddComponent<Probe>();
    const MethodInfo* bump = TypeOf<Probe>().FindMethod("Bump");
    const MethodInfo* follow = TypeOf<Probe>().FindMethod("Follow");
    // Added straight to the list, past the checks of the loader, so that Raise has to check for
    // itself. Here the target is a GameObject and not a Probe.
    probe.OnSomething.persistentCalls().push_back({plain.handle(), bump, {}});
    // The target fits, but Follow takes a Probe and the argument is a GameObject.
    probe.OnSomething.persistentCalls().push_back({other.handle(), follow, plain.handle()});
    probe.OnSomething.persistentCalls().push_back({other.handle(), bump, {}});
    LogCapture log;
    probe.Raise();
    EXPECT_EQ(log.ErrorCount(), 2);
    EXPECT_TRUE(log.Contains("Event call refused"));
    // The refused Follow call never ran, so buddy was not set.
    EXPECT_FALSE(other.buddy.alive());
    EXPECT_EQ(other.counter, 1);  // the one call that fits still runs
}

TEST_F(SceneLimits, AnOverrideOfAListKeepsOnlyItsOwnReferences) {
    // The prefab's own lists refer to its child "a" twice each. These references are resolved
    // after the objects are made, so an override that replaces a list must also drop what was
    // waiting to be written into the old entries.
    WriteFile("cases/crew.json", R"({"object": {"id": "boss", "children": [{"id": "a",
        "components": [{"type": "Probe"}]}], "components": [{"type": "Probe",
        "crew": [{"ref": "a"}, {"ref": "a"}],
        "OnSomething": [{"target": "a", "component": "Probe", "method": "Add", "arg": 1},
                        {"target": "a", "component": "Probe", "method": "Add", "arg": 2}]}]}})");
    std::string many;
    // Far more entries than the two in the prefab, so the list has to grow. The leading slash
    // makes the path start at the scene's root and not inside the prefab.
    for (int i = 0; i < 40; ++i) many += std::string(i ? ", " : "") + R"({"ref": "/solo"})";
    std::string text = R"({"objects": [{"id": "solo", "components": [{"type": "Probe"}]},
        {"prefab": "cases/crew.json", "id": "big", "components": {"Probe": {"crew": [)" +
                       many +
                       R"(], "OnSomething": [{"target": "/solo", "component": "Probe",
                             "method": "Add", "arg": 7}]}}},
        {"prefab": "cases/crew.json", "id": "small", "components": {"Probe": {"crew": [null],
                             "OnSomething": []}}}]})";
    WriteFile("scene.json", text);
    // Loaded as the active scene, because Load would destroy the objects before they can be looked
    // at.
    ASSERT_TRUE(SceneManager::LoadScene((dir / "scene.json").string()));
    Scene* scene = SceneManager::GetActiveScene();
    // These objects have an id and no name, and Find reaches them by the id.
    Probe* solo = scene->Find("solo")->GetComponent<Probe>();
    Probe* big = scene->Find("big")->GetComponent<Probe>();
    ASSERT_TRUE(solo && big);
    ASSERT_EQ(big->crew.size(), 40u);
    // An entry still waiting for the prefab's reference would point to "a" in the first two
    // places.
    for (const auto& r : big->crew) EXPECT_EQ(r.get(), solo);
    big->Raise();
    // The one overriding call adds 7 to solo. Had its target been replaced by the prefab's, solo
    // would still be at 0.
    EXPECT_EQ(solo->counter, 7);
    Probe* small = scene->Find("small")->GetComponent<Probe>();
    ASSERT_TRUE(small);
    // A null in the list is kept as an empty reference, so the size is 1 and not 0, while an empty
    // list of calls removes both calls of the prefab.
    ASSERT_EQ(small->crew.size(), 1u);
    EXPECT_TRUE(small->crew[0].empty());
    EXPECT_TRUE(small->OnSomething.persistentCalls().empty());
}

TEST_F(SceneLimits, CyclesAndDeepNestingAreRefusedWithTheirPlace) {
    WriteFile("cases/self.json",
              R"({"object": {"id": "s", "children": [{"prefab": "cases/self.json"}]}})");
    // These two files include each other, so the cycle shows only on the second visit to a.json,
    // and the message gives the whole path.
    WriteFile("cases/a.json",
              R"({"object": {"id": "a", "children": [{"prefab": "cases/b.json"}]}})");
    WriteFile("cases/b.json",
              R"({"object": {"id": "b", "children": [{"prefab": "cases/a.json"}]}})");
    WriteFile("cases/leaf.json", R"({"object": {"id": "leaf"}})");
    // Using leaf.json several times, even below another instance of it, is no cycle, as the file
    // does not contain itself. Nested with 255 wraps the inner object in 255 others, which makes
    // 256 levels and loads; 256 makes 257 and is refused. Each level takes an object and a list,
    // so even that is about 515 values deep and stays below the separate limit of 1024. The 1000
    // brackets also pass that limit, and are refused only as a layer.
    struct Case {
        std::string text, expected;
    } cases[] = {
        {R"({"objects": [{"prefab": "cases/self.json"}]})",
         "prefab cycle: cases/self.json -> cases/self.json"},
        {R"({"objects": [{"prefab": "cases/a.json"}]})",
         "prefab cycle: cases/a.json -> cases/b.json -> cases/a.json"},
        {R"({"objects": [{"prefab": "cases/leaf.json", "id": "1"}, {"prefab": "cases/leaf.json", "id": "2",
             "children": [{"prefab": "cases/leaf.json"}]}]})",
         ""},
        {R"({"objects": [)" + Nested(R"({"id": "n", "children": [)", R"({"id": "n"})", "]}", 255) +
             "]}",
         ""},
        {R"({"objects": [)" + Nested(R"({"id": "n", "children": [)", R"({"id": "n"})", "]}", 256) +
             "]}",
         "objects nested deeper than 256 levels"},
        {R"({"objects": [{"id": "x", "layer": )" + Nested("[", "", "]", 1100) + "}]}",
         "values nested deeper than 1024 levels at line 1"},
        {R"({"objects": [{"id": "x", "layer": )" + Nested("[", "", "]", 100000) + "}]}",
         "values nested deeper than 1024 levels"},
        {R"({"objects": [{"id": "x", "layer": )" + Nested("[", "", "]", 1000) + "}]}",
         "unknown layer [[[["},
    };
    for (const Case& c : cases) ExpectOutcome(c.text, c.expected);
}

TEST_F(SceneLimits, ValuesOfTheWrongTypeOrRangeAreRefusedWithTheirField) {
    // Wraps the given fields in a scene with one object "x" that has one Probe, so the events in
    // the cases can use "x" as their target.
    auto probe = [](const std::string& fields) {
        return R"({"objects": [{"id": "x", "components": [{"type": "Probe", )" + fields + "}]}]}";
    };
    // The whole numbers lie on both sides of the 32-bit limits: 2147483647 loads and 2147483648
    // does not. Others would look harmless if they were cut to 32 bits: 4294967296 would become 0,
    // 18446744073709551615 would become -1 and the layer 4294967297 would become 1. A value of 3.0
    // is accepted because it has no fraction. 1e39 fits a double but not a float, so the field
    // check refuses it, while 1e400 does not fit a double either and fails in the parser.
    struct Case {
        std::string text, expected;  // empty: loads
    } cases[] = {
        {probe(R"("counter": 2147483647)"), ""},
        {probe(R"("counter": -2147483648)"), ""},
        {probe(R"("counter": 3.0)"), ""},
        {probe(R"("counter": 2147483648)"), "Probe.counter: expected a whole number from"},
        {probe(R"("counter": -2147483649)"), "Probe.counter: expected a whole number"},
        {probe(R"("counter": 2.5)"), "Probe.counter: expected a whole number"},
        {probe(R"("counter": 1e30)"), "Probe.counter: expected a whole number"},
        {probe(R"("counter": 18446744073709551615)"), "Probe.counter: expected a whole number"},
        {probe(R"("counter": "3")"), "Probe.counter: expected a whole number"},
        {probe(R"("numbers": [1, 4294967296])"), "Probe.numbers: expected a whole number"},
        {probe(R"("speed": 10)"), ""},
        {probe(R"("speed": 10.5)"), "Probe.speed: expected a value from 0 to 10"},
        {probe(R"("speed": 1e39)"), "Probe.speed: expected a value from 0 to 10"},
        {probe(R"("speed": 1e400)"), "not valid JSON"},
        {probe(R"("label": 5)"), "Probe.label: expected a string"},
        {probe(R"("buddy": {"handle": "x"})"), "Probe.buddy: a handle is [index, generation]"},
        {probe(R"("buddy": {"handle": [1]})"), "Probe.buddy: a handle is [index, generation]"},
        {probe(R"("buddy": {"handle": [-1, 1]})"), "Probe.buddy: a handle is [index, generation]"},
        {probe(R"("buddy": {"ref": "x", "component": 5})"), "\"component\" must be a type name"},
        {probe(R"("buddy": {"ref": 5})"), "expected a reference"},
        {probe(
             R"("OnSomething": [{"target": {"handle": 5}, "method": "Bump", "component": "Probe"}])"),
         "a handle is [index, generation]"},
        {probe(R"("OnSomething": [{"target": "x", "method": "Bump", "component": [1]}])"),
         "\"component\" must be a type name"},
        {probe(
             R"("OnSomething": [{"target": "x", "method": "Add", "component": "Probe", "arg": 2147483648}])"),
         "method 'Add' takes a whole number from"},
        {probe(
             R"("OnSomething": [{"target": "x", "method": "Add", "component": "Probe", "arg": 1.5}])"),
         "method 'Add' takes a whole number"},
        {R"({"objects": [{"id": "x", "layer": 4294967297}]})", "unknown layer 4294967297"},
        {R"({"objects": [{"id": "x", "layer": -1}]})", "unknown layer -1"},
        {R"({"objects": [{"id": "x", "layer": 31}]})", ""},
        {R"({"objects": [{"id": "x", "position": [1e39, 0, 0]}]})", "position: expected [x, y, z]"},
        {R"({"objects": [{"prefab": ""}]})", "'': an asset path needs a file name"},
        {R"({"objects": [{"prefab": "."}]})", "'.': an asset path needs a file name"},
        {R"({"objects": [{"prefab": "cases"}]})", "cases: a folder, not a file"},
        {R"({"objects": [{"prefab": "/etc/passwd"}]})", "must be relative to the assets folder"},
        {R"({"objects": [{"prefab": "cases/../../x.json"}]})",
         "must stay inside the assets folder"},
        {R"({"objects": [{"prefab": "cases/none.json"}]})", "cases/none.json: no such file"},
        {R"({"objects": [{"id": "x", "\u0007\u001b[2J)" + std::string(5000, 'k') + R"(": 1}]})",
         "unknown key '\\x07\\x1b[2Jkkk"},
        {"1e400", "not valid JSON"},
    };
    // The scene file is written anew for each case, while the "cases" folder stays empty, so
    // "cases/none.json" is missing.
    for (const Case& c : cases) {
        std::string error = ExpectOutcome(c.text, c.expected);
        // Messages quote the input, so they must be shortened: the case with a key of 5000 letters
        // would go far past this limit. Its control characters must also appear as escapes such as
        // \x07.
        EXPECT_LT(error.size(), 400u) << error.substr(0, 400);
    }
}
