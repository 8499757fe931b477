// The monster's brain: the vision test's edge cases, state changes, Caught and footsteps.
#include <gtest/gtest.h>

#include "MonsterFixture.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Physics.h"
#include "game/enemy/IdleState.h"
#include "game/enemy/PatrolState.h"
#include "game/enemy/StunState.h"

using namespace engine;
using nlohmann::json;

namespace game_testing {
namespace {

// Used as a tweak, or called from one: the monster stays at the origin facing +z, so the positions
// in these tests can be given as fixed numbers.
void StayIdle(json& doc) {
    Comp(Spec(doc, "Monster"), "IdleState")["StayIdle"] = true;
}

// Has no Rigidbody, so the box stays where it is put; it reaches 0.15 m to each side of its
// position.
json StaticBox(const char* id, const char* layer, std::vector<double> position) {
    return {{"id", id},
            {"name", id},
            {"layer", layer},
            {"position", position},
            {"components", {{{"type", "BoxCollider"}, {"size", {0.3, 0.3, 0.3}}}}}};
}

struct Sight {
    const char* what;
    float fov;
    Vec3 player;  // the player's origin; the eye is at (0, 1.6, 0.45) looking along +z
    bool wall;
    bool seen;
};

TEST_F(MonsterTest, VisionNeedsTheConeTheSphereAndAClearLine) {
    const Sight cases[] = {
        {"straight ahead", 90, {0, 1.6f, 6}, false, true},
        {"at the eye itself", 90, {0, 1.6f, 0.45f}, false, true},
        {"exactly on the cone's edge", 180, {6, 1.6f, 0.45f}, false, false},
        {"just inside the cone's edge", 180, {6, 1.6f, 0.5f}, false, true},
        {"behind the monster", 90, {0, 1.6f, -5}, false, false},
        {"behind a wall on the obstacle layer", 90, {0, 1.6f, 8}, true, false},
        {"object beyond the sphere, collider reaching in", 90, {0, 1.6f, 12.75f}, false, true},
        {"no collider in the sphere", 90, {0, 1.6f, 13.2f}, false, false},
    };
    LoadArena(StayIdle);
    Step(2);
    for (const Sight& c : cases) {
        SCOPED_TRACE(c.what);
        manager().fovAngle = c.fov;
        Find("Wall").SetActive(c.wall);
        PlacePlayer(c.player);
        // One frame between the changes and the query, so that the colliders stand at their new
        // places when DetectEnemy looks.
        Step(1);
        manager().DetectEnemy();
        EXPECT_EQ(manager().EnemyDetected, c.seen);
        // A miss must also clear the enemy found in an earlier case, as all cases share one arena.
        EXPECT_EQ(manager().currentEnemy.get(), c.seen ? &Find("Player").transform() : nullptr);
    }
}

TEST_F(MonsterTest, OnlyObstacleLayersBlockTheView) {
    LoadArena([](json& doc) {
        StayIdle(doc);
        // Lies on the line from the eye at z = 0.45 to the player at z = 6. Its layer is the sole
        // thing that changes between the two checks.
        doc["objects"].push_back(StaticBox("Crate", "Default", {0, 1.6, 3}));
    });
    PlacePlayer({0, 1.6f, 6});
    Step(2);
    manager().DetectEnemy();
    EXPECT_TRUE(manager().EnemyDetected);
    Find("Crate").SetLayer(LayerMask::NameToLayer("Obstacle"));
    Step(1);
    manager().DetectEnemy();
    EXPECT_FALSE(manager().EnemyDetected);
}

// The decoy and the player are both about 12 degrees off the eye's axis and both in clear view, so
// the angle favours neither. The order belongs to the physics query, so the test asks the same
// query and takes its first entry as the expected enemy.
TEST_F(MonsterTest, TheFirstColliderTheQueryReturnsWins) {
    LoadArena([](json& doc) {
        StayIdle(doc);
        doc["objects"].push_back(StaticBox("Decoy", "Player", {1, 1.6, 5}));
    });
    PlacePlayer({-1, 1.6f, 5});
    Step(2);
    const Vec3 eye = Find("Monster/Eye").transform().position();
    std::vector<Ref<Collider>> order =
        Physics::OverlapSphere(eye, 12.f, LayerMask::GetMask({"Player"}));
    // Guards order[0], and makes sure that there was a choice to make.
    ASSERT_EQ(order.size(), 2u);
    manager().DetectEnemy();
    EXPECT_EQ(manager().currentEnemy.get(), &order[0]->transform());
}

// Checks the flag in both directions: set from the start, a player in plain view is not found; set
// after a sighting, the player stays detected even behind the monster.
TEST_F(MonsterTest, PlayerInvisibleFreezesTheLastResult) {
    LoadArena([](json& doc) {
        StayIdle(doc);
        Comp(Spec(doc, "Monster"), "AI_Manager")["PlayerInvisible"] = true;
    });
    PlacePlayer({0, 1.6f, 5});
    Step(2);
    manager().DetectEnemy();
    EXPECT_FALSE(manager().EnemyDetected);

    manager().PlayerInvisible = false;
    manager().DetectEnemy();
    ASSERT_TRUE(manager().EnemyDetected);
    manager().PlayerInvisible = true;
    PlacePlayer({0, 1.6f, -5});
    Step(1);
    manager().DetectEnemy();
    EXPECT_TRUE(manager().EnemyDetected);
    EXPECT_EQ(manager().currentEnemy.get(), &Find("Player").transform());
}

// Before the first frame there is no state at all. A preset currentState is kept, but it is not
// entered, so whatever its enter step would set up is missing.
TEST_F(MonsterTest, TheIdleStateIsEnteredOnTheFirstFrameUnlessAStartStateIsPreset) {
    LoadArena();
    EXPECT_EQ(Current(), "");
    Step(1);
    EXPECT_EQ(Current(), "IdleState");
    EXPECT_TRUE(anim().GetBool("Idle"));

    LoadArena([](json& doc) {
        Comp(Spec(doc, "Monster"), "AI_Manager")["currentState"] = {{"ref", "Monster"},
                                                                    {"component", "PatrolState"}};
    });
    Step(1);
    EXPECT_EQ(Current(), "PatrolState");
    // Without its enter step the patrol never asked for the first waypoint.
    EXPECT_FALSE(Get<NavMeshAgent>("Monster").hasPath());
    EXPECT_FLOAT_EQ(anim().GetFloat("Speed"), 0.f);
}

TEST_F(MonsterTest, ChangingToTheCurrentStateLeavesAndEntersItAgain) {
    LoadArena();
    Step(1);
    StunState& stun = Get<StunState>("Monster");
    std::vector<std::string> journal;
    // The listeners hold a reference to the local journal, so it has to live as long as the stun
    // can still raise its events in this test.
    stun.OnStun.AddListener([&] { journal.push_back("stun"); });
    stun.OnExitStun.AddListener([&] { journal.push_back("exit"); });
    manager().StunAI();
    Run(1.5f);
    // Comes 1.5 s into a stun of 2 s. If the time were not restarted, the stun would end after
    // another 0.5 s, and the check after 1.9 s would fail.
    manager().StunAI();
    EXPECT_EQ(journal, (std::vector<std::string>{"stun", "exit", "stun"}));
    // The second stun lasts its full time from its own start.
    Run(1.9f);
    EXPECT_EQ(Current(), "StunState");
    Run(0.2f);
    EXPECT_EQ(Current(), "IdleState");
}

// StunAI runs while the current state is still null, so there is no exit step to call; the first
// frame must then keep the stun and not put the idle state in its place.
TEST_F(MonsterTest, AStateChangeBeforeTheFirstFrameHasNothingToLeave) {
    LoadArena();
    manager().StunAI();
    EXPECT_EQ(Current(), "StunState");
    Step(1);
    EXPECT_EQ(Current(), "StunState");
    EXPECT_TRUE(anim().GetBool("Stun"));
}

TEST_F(MonsterTest, CaughtStopsTheMonsterForGood) {
    LoadArena();
    Run(1.2f);  // idle ends, the patrol walks
    ASSERT_EQ(Current(), "PatrolState");
    manager().Caught();
    // The agent's removal and the animator flag are checked after a full frame.
    Step(1);
    EXPECT_EQ(Find("Monster").GetComponent<NavMeshAgent>(), nullptr);
    EXPECT_TRUE(anim().GetBool("Caught"));
    EXPECT_FALSE(manager().enabled());
    const Vec3 at = Find("Monster").transform().position();
    // A stun after the catch finds no agent and changes nothing.
    manager().StunAI();
    Run(1.f);
    // The catch doesn't leave the state: the patrol is still the current one, but with the manager
    // disabled it no longer moves the monster.
    EXPECT_EQ(Current(), "PatrolState");
    EXPECT_FALSE(anim().GetBool("Stun"));
    EXPECT_VEC3_NEAR(Find("Monster").transform().position(), at, 1e-5f);
}

// Leaves out voices that are not one-shots, such as a clip started on a source, so that footsteps
// can be compared alone and in the order of the voice list.
std::vector<std::string> OneShots() {
    std::vector<std::string> clips;
    for (const Audio::VoiceInfo& v : Audio::Get().Voices())
        if (v.oneShot) clips.push_back(v.clip);
    return clips;
}

TEST_F(MonsterTest, FootstepsPlayInListOrderAndWrap) {
    struct Case {
        std::vector<std::string> clips;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {{"sounds/footstep_1.wav", "sounds/footstep_2.wav", "sounds/footstep_3.wav"},
         {"footstep_1", "footstep_2", "footstep_3", "footstep_1", "footstep_2"}},
        {{"sounds/footstep_4.wav"},
         {"footstep_4", "footstep_4", "footstep_4", "footstep_4", "footstep_4"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clips.size());
        LoadArena([&](json& doc) {
            StayIdle(doc);
            Comp(Spec(doc, "Monster"), "AI_Manager")["FootSteps"] = c.clips;
        });
        Step(1);
        // No frame passes between the calls, so the earlier voices are still listed when they are
        // read. With three clips the five calls use entries 0, 1, 2, 0, 1; an empty list must give
        // no sound and no failure.
        for (size_t i = 0; i < 5; ++i) manager().OnFootStep();
        std::vector<std::string> heard = OneShots();
        ASSERT_EQ(heard.size(), c.heard.size());
        for (size_t i = 0; i < heard.size(); ++i)
            EXPECT_NE(heard[i].find(c.heard[i]), std::string::npos) << heard[i];
    }
}

}  // namespace
}  // namespace game_testing
