/*
 * Builds the arena as a JSON document, writes it to a temporary file and loads that through
 * SceneManager, so a test's changes pass through the same reading of fields as a scene on disk.
 * The animator controller is a second JSON text, parsed on its own and attached once the monster
 * exists. Spec and Comp find places to edit in the document before the load; Find, Current and
 * PlacePlayer work on the live objects after it. LoadArena therefore has to run before any of the
 * live helpers. A lookup that finds nothing throws, which ends the test at the wrong path instead
 * of handing back a null.
 */
#include "MonsterFixture.h"

#include <unistd.h>
#include <fstream>

#include "engine/animation/AnimatorControllerParser.h"

using nlohmann::json;

namespace game_testing {
namespace {

// Leaves the "component" key out when no component is given, so Ref("Monster") is just {"ref":
// "Monster"}, while Ref("Monster", "AudioSource") also names the component.
json Ref(const std::string& path, const char* component = nullptr) {
    json r = {{"ref", path}};
    if (component) r["component"] = component;
    return r;
}

// Idle, a swing that holds "isAttacking" for half a second, a stunned pose and "Caught".
const char* kController = R"({
  "parameters": [
    {"name": "Speed", "type": "float"}, {"name": "Idle", "type": "bool"},
    {"name": "Attack", "type": "trigger"}, {"name": "isAttacking", "type": "bool"},
    {"name": "Catch", "type": "bool"}, {"name": "Stun", "type": "bool"},
    {"name": "Caught", "type": "bool"}],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "loop": true},
    {"name": "Swing", "length": 0.5,
     "behaviours": [{"type": "SetBool", "TargetParameter": "isAttacking", "SetOnEnter": true,
                     "EnterVal": true, "SetOnExit": true, "ExitVal": false}],
     "transitions": [{"to": "Idle", "exitTime": 1}]}],
  "anyStateTransitions": [{"to": "Swing", "conditions": [{"parameter": "Attack", "mode": "trigger"}]}]
})";

json Arena() {
    // The two wait times of AttackState are equal, so a pause picked between them is 1 s and the
    // tests can count swings. The damage bounds differ on purpose of the range check: a hit may
    // cost different amounts. The eye sits 0.45 in front of the origin, outside the body capsule
    // of radius 0.35.
    json monster = {
        {"id", "Monster"},
        {"name", "Monster"},
        {"layer", "Enemy"},
        {"position", {0, 0, 0}},
        {"components",
         {{{"type", "CapsuleCollider"}, {"center", {0, 0.9, 0}}, {"radius", 0.35}, {"height", 1.8}},
          {{"type", "NavMeshAgent"}, {"speed", 3.5}, {"acceleration", 30}, {"angularSpeed", 720}},
          {{"type", "Animator"}},
          {{"type", "AudioSource"}},
          {{"type", "AI_Manager"},
           {"agent", Ref("Monster")},
           {"anim", Ref("Monster")},
           {"EffectSource", Ref("Monster", "AudioSource")},
           {"FootSteps",
            {"sounds/footstep_1.wav", "sounds/footstep_2.wav", "sounds/footstep_3.wav"}},
           {"characterDetectionLayer", {"Player"}},
           {"obsticleLayer", {"Obstacle", "Ground"}},
           {"LookPoint", Ref("Monster/Eye")},
           {"fovAngle", 90},
           {"detectionRadius", 12},
           {"maxAttackRange", 1.6},
           {"idleState", Ref("Monster", "IdleState")},
           {"chaseState", Ref("Monster", "ChaseState")},
           {"lookAroundState", Ref("Monster", "LookAroundState")},
           {"patrolState", Ref("Monster", "PatrolState")},
           {"stunState", Ref("Monster", "StunState")},
           {"attackState", Ref("Monster", "AttackState")}},
          {{"type", "IdleState"}, {"manager", Ref("Monster")}, {"waitTime", 1}},
          {{"type", "PatrolState"},
           {"manager", Ref("Monster")},
           {"_Waypoints", {Ref("Waypoints/A"), Ref("Waypoints/B"), Ref("Waypoints/C")}}},
          {{"type", "LookAroundState"}, {"manager", Ref("Monster")}, {"waitTime", 1}},
          {{"type", "ChaseState"},
           {"manager", Ref("Monster")},
           {"coolDownTime", 2},
           {"EffectSource", Ref("Monster", "AudioSource")},
           {"ChaseClip", "sounds/chase.wav"}},
          {{"type", "AttackState"},
           {"manager", Ref("Monster")},
           {"minWaitTime", 1},
           {"maxWaitTime", 1},
           {"effectSource", Ref("Monster", "AudioSource")},
           {"ScreamSfx", "sounds/scream.wav"},
           {"AttackTrigger", Ref("Monster/Hit")},
           {"OnAttack",
            {{{"target", "Monster"},
              {"component", "PlayTweenAnimation"},
              {"method", "PlayAttack"}}}}},
          {{"type", "CatchState"}, {"manager", Ref("Monster")}, {"waitTime", 1}},
          {{"type", "StunState"},
           {"manager", Ref("Monster")},
           {"waitTime", 2},
           {"OnStun",
            {{{"target", "Monster"}, {"component", "PlayTweenAnimation"}, {"method", "PlayStun"}}}},
           {"OnExitStun",
            {{{"target", "Monster"},
              {"component", "PlayTweenAnimation"},
              {"method", "ReturnFromStun"}}}}},
          {{"type", "PlayTweenAnimation"}, {"Head", Ref("Monster/Head")}}}},
        {"children",
         {{{"id", "Eye"}, {"name", "Eye"}, {"position", {0, 1.6, 0.45}}},
          {{"id", "Head"}, {"name", "Head"}, {"position", {0, 1.6, 0}}},
          {{"id", "Hit"},
           {"name", "Hit"},
           {"position", {0, 0.9, 0.8}},
           {"components",
            {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {0.8, 1.6, 0.8}}},
             {{"type", "AttackTrigger"},
              {"TargetTag", "Player"},
              {"minDamageAmnt", 10},
              {"maxDamageAmnt", 20}}}}}}}};
    // Takes x and z; y stays 0, the height of the monster's origin.
    auto waypoint = [](const char* id, double x, double z) {
        return json{{"id", id}, {"name", id}, {"position", {x, 0, z}}};
    };
    // The player starts at (18, 0, 18), about 25 m from the monster and more than 20 m from each
    // waypoint, far beyond the detection radius of 12, so a patrol runs undisturbed until a test
    // moves the player. Keep CharacterController before PlayerStats: a test removes them by index.
    return {{"objects",
             {{{"id", "Floor"},
               {"name", "Floor"},
               {"layer", "Ground"},
               {"position", {0, -0.1, 0}},
               {"scale", {40, 0.2, 40}},
               {"components", {{{"type", "BoxCollider"}}}}},
              {{"id", "Wall"},
               {"name", "Wall"},
               {"layer", "Obstacle"},
               {"active", false},
               {"position", {0, 1.5, 4}},
               {"scale", {6, 3, 0.3}},
               {"components", {{{"type", "BoxCollider"}}}}},
              {{"id", "Player"},
               {"name", "Player"},
               {"tag", "Player"},
               {"layer", "Player"},
               {"position", {18, 0, 18}},
               {"components",
                {{{"type", "CharacterController"},
                  {"height", 1.8},
                  {"radius", 0.4},
                  {"center", {0, 0.9, 0}}},
                 {{"type", "PlayerStats"}, {"MaxHealth", 100}, {"MaxStamina", 10}}}}},
              monster,
              {{"id", "Waypoints"},
               {"name", "Waypoints"},
               {"children", {waypoint("A", 6, 0), waypoint("B", 6, -6), waypoint("C", -6, -6)}}}}}};
}

}  // namespace

// May be called again within a test to start over with a fresh arena. The ASSERT lines return from
// this function alone, so after a failed load the test body still goes on.
void MonsterTest::LoadArena(const std::function<void(json&)>& tweak) {
    json doc = Arena();
    if (tweak) tweak(doc);
    // Process id and test name keep parallel test processes from overwriting each other's file. A
    // second load in the same test gets the same name, so one removal in TearDown is enough.
    sceneFile = std::filesystem::temp_directory_path() /
                ("monster-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
    // The stream is a temporary: it is flushed and closed at the end of this statement, before
    // LoadScene opens the file.
    std::ofstream(sceneFile) << doc.dump();
    std::string error;
    ASSERT_TRUE(engine::SceneManager::LoadScene(sceneFile.string(), &error)) << error;
    auto controller = engine::ParseAnimatorController(json::parse(kController), "test", error);
    ASSERT_TRUE(controller) << error;
    // Has to follow the load, since anim() looks up the Animator on the loaded monster.
    anim().SetController(controller);
}

// The path is still empty when a test never called LoadArena, and then there is no file to remove.
void MonsterTest::TearDown() {
    GameTest::TearDown();
    if (!sceneFile.empty()) std::filesystem::remove(sceneFile);
}

engine::GameObject& MonsterTest::Find(const std::string& path) {
    engine::GameObject* o = engine::SceneManager::FindObject(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
}

// Gives "" before the first frame too, when no state has been entered, so tests can compare names
// without a null check.
std::string MonsterTest::Current() {
    State* s = manager().CheckCurrentState();
    return s && s->typeInfo() ? s->typeInfo()->name : "";
}

void MonsterTest::PlacePlayer(const engine::Vec3& position) {
    Find("Player").transform().SetPosition(position);
}

// Walks one id per round. For "Monster/Hit" the first round takes "Monster" (end 7) and moves the
// list to its children; in the second no slash is left, the id is "Hit", and start becomes 12,
// past the size of 11, which ends the loop. The reference points into the document, so adding to
// an array that holds the object can invalidate it.
json& Spec(json& doc, const std::string& path) {
    json* list = &doc["objects"];
    json* found = nullptr;
    size_t start = 0;
    while (start <= path.size()) {
        // Without a further slash find gives npos; min turns that into the end of the path.
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string id = path.substr(start, end - start);
        found = nullptr;
        for (json& o : *list)
            if (o.value("id", "") == id) found = &o;
        if (!found) throw std::runtime_error("no spec " + path);
        start = end + 1;
        // On an object without children, operator[] adds a null entry; looping over null visits
        // nothing, so the next round throws "no spec".
        if (start <= path.size()) list = &(*found)["children"];
    }
    return *found;
}

// Returns the first component of the type, as a reference, so assigning to a key of it changes the
// document.
json& Comp(json& object, const std::string& type) {
    for (json& c : object["components"])
        if (c.value("type", "") == type) return c;
    throw std::runtime_error("no component spec " + type);
}

}  // namespace game_testing
