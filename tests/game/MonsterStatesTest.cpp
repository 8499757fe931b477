// The monster's states: patrol and look around, chase, swing, stun, and what a paused game
// still does.
#include <gtest/gtest.h>

#include "MonsterFixture.h"
#include "engine/core/Time.h"
#include "engine/reflect/ReadContext.h"
#include "game/enemy/AttackTrigger.h"
#include "game/enemy/ChaseState.h"
#include "game/enemy/PatrolState.h"
#include "game/enemy/PlayTweenAnimation.h"
#include "game/enemy/StunState.h"
#include "game/level/TutorialManager.h"
#include "game/player/PlayerStats.h"

using namespace engine;
using nlohmann::json;

namespace game_testing {
namespace {

// Reads a field through the type's reflection data, which lets a test see a value without naming
// the member in C++. The name has to be a reflected field of the component's type, as the lookup
// result is used directly.
float FloatField(Component& c, const char* name) {
    WriteContext w;
    return c.typeInfo()->FindField(name)->write(&c, w).get<float>();
}

// A wait of 0 is already over on entry, yet three frames at time scale 0 leave the monster idle.
// One frame of running time is then enough to change state and to set the walking speed parameter.
TEST_F(MonsterTest, IdleWithNoWaitPatrolsAtItsFirstStepUnlessTimeStands) {
    LoadArena([](json& doc) { Comp(Spec(doc, "Monster"), "IdleState")["waitTime"] = 0; });
    Time::SetTimeScale(0.f);
    Step(3);
    EXPECT_EQ(Current(), "IdleState");
    Time::SetTimeScale(1.f);
    Step(1);
    EXPECT_EQ(Current(), "PatrolState");
    EXPECT_FLOAT_EQ(anim().GetFloat("Speed"), 0.5f);
}

TEST_F(MonsterTest, ThePatrolWalksItsWaypointsInOrderAndLooksAroundAtEach) {
    LoadArena([](json& doc) { Comp(Spec(doc, "Monster"), "IdleState")["waitTime"] = 0; });
    PatrolState& patrol = Get<PatrolState>("Monster");
    const char* names[] = {"A", "B", "C"};
    std::vector<std::string> reached;
    std::string last;
    double lookStarted = 0;
    // Up to 2400 frames, 40 s at 60 per second. The limit ends the test with a short list if the
    // monster gets stuck; the fourth stop shows that the route wraps back to A.
    for (int frame = 0; frame < 60 * 40 && reached.size() < 4; ++frame) {
        Step(1);
        const std::string now = Current();
        // Compares with the previous frame's state, so a stop is recorded once, on the frame where
        // looking around begins.
        if (now == "LookAroundState" && last != now) {
            // The index has already moved on to the next waypoint here, so this steps back by one
            // modulo 3. After A it is 1, and (1 + 2) % 3 = 0 is A; after C it is 0, giving 2,
            // which is C.
            const int at = (patrol._currentWaypointIndex + 2) % 3;
            reached.push_back(names[at]);
            EXPECT_LE(
                math::Distance(Find("Monster").transform().position(),
                               Find(std::string("Waypoints/") + names[at]).transform().position()),
                0.5f);
            lookStarted = Time::time();
        }
        // The arena sets a look-around time of 1 s; the tolerance of 0.05 s covers three frames.
        if (last == "LookAroundState" && now == "PatrolState") {
            EXPECT_NEAR(Time::time() - lookStarted, 1.0, 0.05);
        }
        last = now;
    }
    EXPECT_EQ(reached, (std::vector<std::string>{"A", "B", "C", "A"}));
}

// With agent speed 0 the monster can't close the gap, so the distance set here is the one the
// patrol measures. The pair 0.5 and 0.51 pins the limit as inclusive.
TEST_F(MonsterTest, AWaypointCountsAsReachedAtHalfAMetreNotBeyond) {
    for (float distance : {0.5f, 0.51f}) {
        SCOPED_TRACE(distance);
        LoadArena([](json& doc) {
            Comp(Spec(doc, "Monster"), "NavMeshAgent")["speed"] = 0;
            Comp(Spec(doc, "Monster"), "IdleState")["waitTime"] = 0;
        });
        Step(2);
        const Vec3 at = Find("Monster").transform().position();
        Find("Waypoints/A").transform().SetPosition(at + Vec3(distance, 0, 0));
        // Entering the patrol anew makes it ask for its first waypoint after A has been moved;
        // otherwise it could still be heading for the old place.
        manager().ChangeState(&Get<PatrolState>("Monster"));
        Step(3);
        EXPECT_EQ(Current(), distance <= 0.5f ? "LookAroundState" : "PatrolState");
    }
}

TEST_F(MonsterTest, APatrolWithoutWaypointsStandsAndWatches) {
    LoadArena([](json& doc) {
        Comp(Spec(doc, "Monster"), "PatrolState")["_Waypoints"] = json::array();
        Comp(Spec(doc, "Monster"), "IdleState")["waitTime"] = 0;
    });
    Run(1.f);
    EXPECT_EQ(Current(), "PatrolState");
    // Without a waypoint the monster has not turned from +z, so this spot is straight ahead and
    // well inside the radius of 12.
    PlacePlayer({0, 0, 5});
    Step(1);
    EXPECT_EQ(Current(), "ChaseState");
}

TEST_F(MonsterTest, OutOfSightForTheCoolDownTheChaseGivesUp) {
    LoadArena([](json& doc) {
        Comp(Spec(doc, "Monster"), "IdleState")["StayIdle"] = false;
        // The monster must stay put: if it walked, it could get round the wall and see the player
        // again.
        Comp(Spec(doc, "Monster"), "NavMeshAgent")["speed"] = 0;
    });
    PlacePlayer({0, 0, 8});
    Step(2);
    ASSERT_EQ(Current(), "ChaseState");
    // The wall stands at z = 4, between the monster at 0 and the player at 8, and cuts the line of
    // sight.
    Find("Wall").SetActive(true);
    // Just short of the cool-down of 2 s.
    Run(1.9f);
    EXPECT_EQ(Current(), "ChaseState");
    // Renewed sight resets the timer.
    Find("Wall").SetActive(false);
    Step(2);
    Find("Wall").SetActive(true);
    // Nearly 4 s have passed since the player was first hidden, so the chase would be over by now
    // if the two frames of sight had not restarted the count.
    Run(1.9f);
    EXPECT_EQ(Current(), "ChaseState");
    // Brings the second hidden spell to 2.1 s, past the cool-down.
    Run(0.2f);
    EXPECT_EQ(Current(), "LookAroundState");
}

// The player stands 4 m away, outside the attack range of 1.6, so the monster has to walk up
// before its first swing. Six seconds leave room for that and for at least three swings with 1 s
// pauses.
TEST_F(MonsterTest, InReachTheMonsterSwingsAndHurtsOncePerSwing) {
    LoadArena();
    PlacePlayer({0, 0, 4});
    Transform& head = Find("Monster/Head").transform();
    const Vec3 baseScale = head.localScale();
    PlayerStats& stats = Get<PlayerStats>("Player");
    int swings = 0;
    int hits = 0;
    int last = 100;
    bool wasActive = false;
    for (int frame = 0; frame < 60 * 6; ++frame) {
        Step(1);
        const bool active = Find("Monster/Hit").activeSelf();
        // Counts the change from inactive to active, so a volume that stays on for several frames
        // is one swing. Comparing this with the health drops shows that no swing hurts twice or
        // misses.
        if (active && !wasActive) ++swings;
        wasActive = active;
        if (stats.currentHealth != last) {
            const int damage = last - stats.currentHealth;
            EXPECT_GE(damage, 10);
            // The upper bound is exclusive: with 10 and 20 in the arena the damage runs from 10 to
            // 19.
            EXPECT_LT(damage, 20);
            last = stats.currentHealth;
            ++hits;
        }
    }
    EXPECT_GE(swings, 3);
    EXPECT_EQ(hits, swings);
    // Out of reach the monster stops swinging; its head is back at its own scale.
    PlacePlayer({18, 0, 18});
    Run(1.5f);
    EXPECT_VEC3_NEAR(head.localScale(), baseScale, 1e-4f);
}

// Calls PlayAttack every 0.1 s, while the previous pulse is still running. If a pulse took the
// scale it found as its base, the head would end up at a different size after five of them.
TEST_F(MonsterTest, SwingsFasterThanThePulseStillEndAtTheBaseScale) {
    LoadArena([](json& doc) {
        Comp(Spec(doc, "Monster"), "AttackState")["minWaitTime"] = 0.1;
        Comp(Spec(doc, "Monster"), "AttackState")["maxWaitTime"] = 0.1;
    });
    Step(1);
    Transform& head = Find("Monster/Head").transform();
    const Vec3 baseScale = head.localScale();
    PlayTweenAnimation& tweens = Get<PlayTweenAnimation>("Monster");
    for (int i = 0; i < 5; ++i) {
        tweens.PlayAttack();
        Run(0.1f);
    }
    Run(0.5f);
    EXPECT_VEC3_NEAR(head.localScale(), baseScale, 1e-4f);
}

TEST_F(MonsterTest, TheHitVolumeHurtsOnlyTaggedPlayersWithStatsOnTheirOwnObject) {
    struct Case {
        const char* what;
        const char* tag;
        bool statsOnParent;
        bool hurt;
    };
    const Case cases[] = {
        {"tagged player", "Player", false, true},
        {"untagged body", "Untagged", false, false},
        {"stats on the parent", "Player", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadArena([&](json& doc) {
            Comp(Spec(doc, "Monster"), "IdleState")["StayIdle"] = true;
            json& player = Spec(doc, "Player");
            player["tag"] = c.tag;
            if (c.statsOnParent) {
                // The copy is taken before the player gets children, so it doesn't nest. Index 1
                // is PlayerStats and index 0 the CharacterController: the child keeps the collider
                // and the tag, the parent keeps the stats. At local position 0 the child moves
                // with its parent.
                json body = player;
                body["id"] = "Body";
                body["name"] = "Body";
                body["position"] = {0, 0, 0};
                body["components"].erase(1);
                player["components"].erase(0);
                player["children"] = json::array({body});
            }
        });
        Step(2);
        GameObject& hit = Find("Monster/Hit");
        ASSERT_FALSE(hit.activeSelf());
        // The hit volume spans z from 0.4 to 1.2, so the player is inside it before it is switched
        // on.
        PlacePlayer({0, 0, 0.9f});
        hit.SetActive(true);
        Step(3);
        PlayerStats* stats = Find("Player").GetComponent<PlayerStats>();
        ASSERT_NE(stats, nullptr);
        EXPECT_EQ(stats->currentHealth < 100, c.hurt);
        // A volume that has hurt someone switches itself off; one that found no valid target stays
        // on.
        EXPECT_EQ(hit.activeSelf(), !c.hurt);
    }
}

TEST_F(MonsterTest, AStunStopsTheAgentForItsTimeThenTheMonsterIdles) {
    LoadArena([](json& doc) { Comp(Spec(doc, "Monster"), "IdleState")["waitTime"] = 0; });
    Run(1.f);
    ASSERT_EQ(Current(), "PatrolState");
    manager().StunAI();
    Step(1);
    const Vec3 at = Find("Monster").transform().position();
    EXPECT_TRUE(anim().GetBool("Stun"));
    EXPECT_FALSE(Get<NavMeshAgent>("Monster").enabled());
    // With the step before it, this stays below the stun time of 2 s; the next 0.3 s go past it.
    Run(1.8f);
    EXPECT_EQ(Current(), "StunState");
    EXPECT_VEC3_NEAR(Find("Monster").transform().position(), at, 1e-5f);
    EXPECT_NEAR(Find("Monster/Head").transform().localEulerAngles().x, 90.f, 0.5f);
    Run(0.3f);
    // Only the end of the stun is checked, not the idle state: with a wait of 0 the monster may
    // already be patrolling again.
    EXPECT_NE(Current(), "StunState");
    EXPECT_FALSE(anim().GetBool("Stun"));
    EXPECT_TRUE(Get<NavMeshAgent>("Monster").enabled());
    EXPECT_FALSE(Get<NavMeshAgent>("Monster").isStopped());
    Run(0.5f);
    EXPECT_NEAR(Find("Monster/Head").transform().localEulerAngles().x, 0.f, 0.5f);
}

// Three tutorial entries leave room for the index to go beyond 1, so a further advance would show.
// The second stun comes after the first has ended, the third during the second, which covers both
// ways of repeating it.
TEST_F(MonsterTest, OnlyTheFirstStunAdvancesTheTutorial) {
    LoadArena([](json& doc) {
        doc["objects"].push_back(
            {{"id", "Tutorial"},
             {"name", "Tutorial"},
             {"components",
              {{{"type", "TutorialManager"},
                {"_TutorialObjs",
                 {{{"TutorialTxt", "one"}}, {{"TutorialTxt", "two"}}, {{"TutorialTxt", "three"}}}},
                {"ObjectivePanel", {{"ref", "Tutorial/Panel"}}},
                {"ObjectiveTxt", {{"ref", "Tutorial/Panel"}, {"component", "Text"}}}}}},
             {"children",
              {{{"id", "Panel"}, {"name", "Panel"}, {"components", {{{"type", "Text"}}}}}}}});
    });
    Step(1);
    TutorialManager& tutorial = Get<TutorialManager>("Tutorial");
    manager().StunAI();
    EXPECT_EQ(tutorial.currentIndex, 1);
    Run(3.f);
    manager().StunAI();
    manager().StunAI();
    EXPECT_EQ(tutorial.currentIndex, 1);
}

TEST_F(MonsterTest, AtTimeScaleZeroTheMonsterStillSeesButNothingMoves) {
    LoadArena([](json& doc) { Comp(Spec(doc, "Monster"), "IdleState")["waitTime"] = 0; });
    Run(1.f);
    ASSERT_EQ(Current(), "PatrolState");
    Time::SetTimeScale(0.f);
    const Vec3 at = Find("Monster").transform().position();
    // The patrol has turned the monster toward waypoint A, so the player is placed along its
    // current forward direction, not along +z.
    PlacePlayer(at + Vec3(0, 0, 0) + Find("Monster").transform().forward() * 5.f);
    Step(2);
    EXPECT_EQ(Current(), "ChaseState");
    // The value is taken once the chase has begun; a second at scale 0 must not run it down.
    const float cool = FloatField(Get<ChaseState>("Monster"), "remainingTime");
    Run(1.f);
    EXPECT_VEC3_NEAR(Find("Monster").transform().position(), at, 1e-5f);
    EXPECT_FLOAT_EQ(FloatField(Get<ChaseState>("Monster"), "remainingTime"), cool);
    Time::SetTimeScale(1.f);
}

}  // namespace
}  // namespace game_testing
