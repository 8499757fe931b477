/*
 * Walks agents over small baked levels and checks when paths are planned, how agents move along
 * them and what stops them. A test bakes a level, spawns an agent, gives it a destination and
 * steps frames, then reads the agent's path state and its object's position. Planning is counted
 * in frames and movement in scaled time, so the timing tests watch exact frames while the walking
 * tests run for seconds. Baking comes before spawning throughout, and the baked mesh is shared
 * through NavMesh.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "NavTestSupport.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationSystem.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Sets a destination from its Update at one chosen frame and notes what the agent says in
// every Update, as a monster state would see it.
class DestinationCaller : public Component {
public:
    // Must be set before the frame numbered callFrame comes, because Update uses it without a null
    // check.
    NavMeshAgent* agent = nullptr;
    uint64_t callFrame = 0;
    Vec3 target{0.f};
    std::vector<bool> pendingSeen;  // one per Update from the call on, after the call
    void Update() override {
        if (Time::frameCount() == callFrame) agent->SetDestination(target);
        // Tested after the call above, so the first entry comes from the calling frame itself.
        if (Time::frameCount() >= callFrame) pendingSeen.push_back(agent->pathPending());
    }
};

// A system stepped before navigation at the start of each frame, asking for a path there.
class EarlyCaller : public System {
public:
    NavMeshAgent* agent = nullptr;
    uint64_t callFrame = 0;
    void BeginFrame() override {
        // The null check covers the time between GetSystem creating this system and the test
        // filling in its fields.
        if (agent && Time::frameCount() == callFrame) agent->SetDestination({5, 0, 0});
    }
    SystemOrder order() const override { return SystemOrder::Input; }
};

// Heading in degrees, from -180 to 180: facing +Z gives atan2(0, 1) = 0 and facing +X gives
// atan2(1, 0) = 90.
float Yaw(const Transform& t) {
    Vec3 f = t.forward();
    return std::atan2(f.x, f.z) * math::kRad2Deg;
}

class NavAgent : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Set before a test calls BakeLevel, so the levels here are baked with the layers and
        // sizes of TestSettings.
        NavMesh::SetSettings(TestSettings());
    }
    void BakeLevel(const std::vector<NavShape>& shapes) { NavMesh::Bake(shapes); }
    NavMeshAgent& Spawn(Vec3 at) {
        GameObject& o = Make("Monster");
        // The object is placed before the component is added, so the agent starts out at its spawn
        // point and not at the origin.
        o.transform().SetPosition(at);
        return o.AddComponent<NavMeshAgent>();
    }
    // Runs until the agent has rested on a path for a few frames, or `seconds` pass.
    void WalkOut(NavMeshAgent& agent, float seconds) {
        for (float t = 0.f; t < seconds; t += 1.f / 60.f) {
            Step();
            // Zero speed alone is not enough, as an agent without a path also stands still. The
            // frame is stepped first, so a destination set just before the call is already planned
            // and under way at the first check. Without a path the loop runs for the full time.
            if (!agent.pathPending() && agent.hasPath() && glm::length(agent.velocity()) == 0.f)
                return;
        }
    }
    Vec3 Pos(const NavMeshAgent& agent) { return agent.transform().position(); }
};

}  // namespace

TEST_F(NavAgent, APathIsPendingUntilTheFrameAfterTheCall) {
    BakeLevel({Floor(20, 20)});
    NavMeshAgent& agent = Spawn({0, 0, 0});
    auto& caller = Make("Brain").AddComponent<DestinationCaller>();
    caller.agent = &agent;
    caller.callFrame = 3;
    caller.target = {5, 0, 0};
    // Frames 3, 4 and 5 each add one entry. The call in frame 3 is made from Update, too late for
    // that frame's planning.
    Step(5);
    // Pending right after the call in frame 3, planned before the Update of frame 4.
    EXPECT_EQ(caller.pendingSeen, (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(agent.hasPath());
}

TEST_F(NavAgent, ACallEarlyInAFrameIsStillPlannedInTheNextOne) {
    BakeLevel({Floor(20, 20)});
    NavMeshAgent& agent = Spawn({0, 0, 0});
    auto& caller = Engine::Get().GetSystem<EarlyCaller>();
    caller.agent = &agent;
    // The call falls in the second of the two steps below. Navigation still has its turn in that
    // frame but must leave the request pending, so a caller sees the same delay wherever in the
    // frame it asks.
    caller.callFrame = Time::frameCount() + 2;
    Step(2);
    EXPECT_TRUE(agent.pathPending());
    Step();
    EXPECT_FALSE(agent.pathPending());
    EXPECT_TRUE(agent.hasPath());
}

TEST_F(NavAgent, CallsBetweenFramesArePlannedByTheNextFrame) {
    BakeLevel({Floor(20, 20)});
    NavMeshAgent& agent = Spawn({0, 0, 0});
    Step();
    EXPECT_FALSE(agent.hasPath());
    // Without a path the distance is infinite and not zero, so a test for "close enough" can't
    // mistake an idle agent for one that has arrived.
    EXPECT_EQ(agent.remainingDistance(), std::numeric_limits<float>::infinity());
    ASSERT_TRUE(agent.SetDestination({6, 0, 0}));
    EXPECT_TRUE(agent.pathPending());
    EXPECT_FALSE(agent.hasPath());
    // The destination reads back at once, while the path to it is still missing.
    EXPECT_VEC3_NEAR(agent.destination(), Vec3(6, 0, 0), 1e-6f);
    Step();
    EXPECT_FALSE(agent.pathPending());
    ASSERT_TRUE(agent.hasPath());
    EXPECT_EQ(agent.pathStatus(), NavPathStatus::Complete);
    // The path is a straight 6 m line from the origin, so the distance walked and the distance
    // left add up to 6. The agent may already have moved in the planning frame.
    EXPECT_NEAR(agent.remainingDistance(), 6.f - glm::length(Pos(agent)), 1e-3f);
}

TEST_F(NavAgent, WalksAroundAWallOnWalkableGroundAtItsBaseOffset) {
    // The wall covers x from -0.5 to 0.5 and z from -5 to 5, right across the straight line, and
    // leaves a way round at both ends of the 20 m floor.
    BakeLevel({Floor(20, 20), Block(0, 0, 1, 10)});
    NavMeshAgent& agent = Spawn({-5, 1, 0});
    agent.baseOffset = 1.f;
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    bool onGround = true;
    float longestStep = 0.f;
    Vec3 last = Pos(agent);
    for (int frame = 0; frame < 60 * 8; ++frame) {
        Step();
        Vec3 p = Pos(agent);
        onGround = onGround && WalkableAt(NavMesh::grid(), p.x, p.z);
        longestStep = std::max(longestStep, glm::length(p - last));
        // The floor is at 0 and the offset is 1, so the object stays at height 1 in each frame,
        // though the destination was given at height 0.
        EXPECT_NEAR(p.y, 1.f, 1e-4f);
        last = p;
    }
    EXPECT_TRUE(onGround);
    EXPECT_LE(longestStep, agent.speed / 60.f + 1e-4f);
    EXPECT_VEC3_NEAR(Pos(agent), Vec3(5, 1, 0), 1e-3f);
    EXPECT_NEAR(agent.remainingDistance(), 0.f, 1e-3f);
}

TEST_F(NavAgent, AnUnreachableTargetGivesNoPathAndTheAgentStays) {
    // The four blocks form a closed square ring, from 2.5 to 7.5 on both axes, with floor inside
    // from 3 to 7. The target at (5, 5) is on good ground that can't be reached from outside.
    BakeLevel({Floor(20, 20), Block(5, 2.75f, 5, 0.5f), Block(5, 7.25f, 5, 0.5f),
               Block(2.75f, 5, 0.5f, 5), Block(7.25f, 5, 0.5f, 5)});
    NavMeshAgent& agent = Spawn({-5, 0, -5});
    Step();
    Vec3 start = Pos(agent);
    // The call succeeds even for a sealed-off target, because reachability is only found out when
    // the path is planned. The failure shows later, as an Invalid status.
    ASSERT_TRUE(agent.SetDestination({5, 0, 5}));
    Run(2.f);
    EXPECT_FALSE(agent.pathPending());
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.pathStatus(), NavPathStatus::Invalid);
    EXPECT_VEC3_NEAR(Pos(agent), start, 1e-6f);
}

TEST_F(NavAgent, AnUnreachableTargetStopsAWalkingAgent) {
    BakeLevel({Floor(20, 20), Block(5, 2.75f, 5, 0.5f), Block(5, 7.25f, 5, 0.5f),
               Block(2.75f, 5, 0.5f, 5), Block(7.25f, 5, 0.5f, 5)});
    NavMeshAgent& agent = Spawn({-5, 0, -5});
    agent.SetDestination({-5, 0, 5});
    Run(1.f);
    ASSERT_GT(glm::length(agent.velocity()), 1.f);
    agent.SetDestination({5, 0, 5});
    Step();
    // Taken after the frame that plans and fails, so the check covers the time from then on. The
    // old path to (-5, 5) must not be taken up again.
    Vec3 stopped = Pos(agent);
    Run(1.f);
    EXPECT_VEC3_NEAR(Pos(agent), stopped, 1e-6f);
}

TEST_F(NavAgent, AStoppedAgentKeepsItsPathAndItsObjectsRotationThenResumes) {
    BakeLevel({Floor(20, 20)});
    NavMeshAgent& agent = Spawn({-6, 0, 0});
    agent.SetDestination({6, 0, 0});
    Run(1.f);
    agent.SetStopped(true);
    Vec3 held = Pos(agent);
    Quat facing = math::FromEuler({0, 200, 0});
    agent.transform().SetRotation(facing);  // a state turning the monster while it stands
    Run(1.f);
    EXPECT_VEC3_NEAR(Pos(agent), held, 1e-6f);
    // While stopped, the agent leaves rotation to others. If it kept turning toward its travel, it
    // would pull the object away from the 200 degrees set here.
    EXPECT_LT(math::Angle(agent.transform().rotation(), facing), 1e-3f);
    EXPECT_TRUE(agent.hasPath());
    EXPECT_TRUE(agent.isStopped());
    EXPECT_EQ(glm::length(agent.velocity()), 0.f);
    agent.SetStopped(false);
    WalkOut(agent, 10.f);
    EXPECT_VEC3_NEAR(Pos(agent), Vec3(6, 0, 0), 1e-3f);
}

TEST_F(NavAgent, ADestinationSetWhileStoppedIsPlannedButNotWalked) {
    BakeLevel({Floor(20, 20)});
    NavMeshAgent& agent = Spawn({0, 0, 0});
    Step();
    agent.SetStopped(true);
    ASSERT_TRUE(agent.SetDestination({4, 0, 0}));
    // Stopping holds back movement only, so the path is ready as soon as the agent is released.
    Run(1.f);
    EXPECT_TRUE(agent.hasPath());
    EXPECT_VEC3_NEAR(Pos(agent), Vec3(0, 0, 0), 1e-6f);
}

TEST_F(NavAgent, ADisabledAgentDoesNotMoveNorKeepItsPathAndSnapsBackWhenEnabled) {
    BakeLevel({Floor(20, 20)});
    NavMeshAgent& agent = Spawn({-6, 0, 0});
    agent.SetDestination({6, 0, 0});
    Run(0.5f);
    agent.SetEnabled(false);
    EXPECT_FALSE(agent.hasPath());
    // A disabled agent refuses a destination with false and does not store it for later.
    EXPECT_FALSE(agent.SetDestination({6, 0, 0}));
    Vec3 held = Pos(agent);
    Run(1.f);
    EXPECT_VEC3_NEAR(Pos(agent), held, 1e-6f);
    // Knocked into the air while disabled: enabled again, it lands on the floor below.
    agent.transform().SetPosition(held + Vec3(0, 1.5f, 0));
    agent.SetEnabled(true);
    Step();
    EXPECT_VEC3_NEAR(Pos(agent), held, 1e-4f);
    // Enabling again does not bring the old path back; the caller has to set a destination anew.
    EXPECT_FALSE(agent.hasPath());
    EXPECT_TRUE(agent.SetDestination({6, 0, 0}));
}

TEST_F(NavAgent, ComesToRestAtTheStoppingDistance) {
    BakeLevel({Floor(30, 10)});
    for (float stopping : {0.f, 1.f, 2.5f}) {
        SCOPED_TRACE(stopping);
        NavMeshAgent& agent = Spawn({-8, 0, 0});
        agent.stoppingDistance = stopping;
        agent.SetDestination({8, 0, 0});
        WalkOut(agent, 10.f);
        EXPECT_TRUE(agent.hasPath());
        EXPECT_EQ(glm::length(agent.velocity()), 0.f);
        // The distance left is measured to the destination itself, not to the stopping point, so
        // at rest it equals the stopping distance. With 2.5 the agent halts at x = 8 - 2.5 = 5.5.
        EXPECT_NEAR(agent.remainingDistance(), stopping, 1e-3f);
        EXPECT_NEAR(Pos(agent).x, 8.f - stopping, 1e-3f);
        // Each round starts from the same spot, so the agent of the last round is removed first.
        Destroy(&agent.gameObject());
    }
}

TEST_F(NavAgent, AtTimeScaleZeroNothingMovesButPlanningGoesOn) {
    BakeLevel({Floor(20, 20)});
    NavMeshAgent& agent = Spawn({0, 0, 0});
    Step();
    Time::SetTimeScale(0.f);
    agent.SetDestination({5, 0, 0});
    // Planning needs frames and not elapsed time, so the path arrives even though 30 frames add no
    // scaled time.
    Step(30);
    EXPECT_FALSE(agent.pathPending());
    EXPECT_TRUE(agent.hasPath());
    EXPECT_VEC3_NEAR(Pos(agent), Vec3(0, 0, 0), 1e-6f);
    EXPECT_EQ(glm::length(agent.velocity()), 0.f);
    Time::SetTimeScale(1.f);
    Run(0.5f);
    EXPECT_GT(Pos(agent).x, 0.2f);
}

TEST_F(NavAgent, WaypointsJustOffWalkableGroundAreReachedWithinHalfAMetre) {
    // Walkable ground ends 0.5 m inside the floor's +X edge and 0.5 m short of the wall.
    BakeLevel({Floor(20, 20), Block(0, 6, 4, 1)});
    const Vec3 waypoints[] = {
        {3, 0.4f, -3},     // above the floor
        {9.9f, 0, 2},      // beside the floor's edge
        {0, 0, 5.4f},      // against the wall's face
        {9.8f, 0.3f, -6},  // beside and above
    };
    for (Vec3 waypoint : waypoints) {
        SCOPED_TRACE(::testing::Message()
                     << waypoint.x << ", " << waypoint.y << ", " << waypoint.z);
        NavMeshAgent& agent = Spawn({-4, 0, 0});
        ASSERT_TRUE(agent.SetDestination(waypoint));
        WalkOut(agent, 10.f);
        // The distance counts height too. Walkable ground ends at x = 9.5 and at z = 5, so the
        // waypoints are 0.4 m away, except the last: 0.3 m beside and 0.3 m above makes about 0.42
        // m.
        EXPECT_LE(glm::length(Pos(agent) - waypoint), 0.5f);
        Destroy(&agent.gameObject());
    }
}

TEST_F(NavAgent, SpeedsUpAtItsAccelerationToItsSpeed) {
    BakeLevel({Floor(40, 10)});
    NavMeshAgent& agent = Spawn({-15, 0, 0});
    agent.SetDestination({15, 0, 0});
    Run(0.25f);  // planned and walking from the first of these frames
    // Holds only while a quarter second of acceleration stays below the top speed. Changing either
    // default may call for a shorter run here.
    EXPECT_NEAR(glm::length(agent.velocity()), agent.acceleration * 0.25f, 0.01f);
    Run(1.f);
    EXPECT_NEAR(glm::length(agent.velocity()), agent.speed, 1e-3f);
}

TEST_F(NavAgent, TurnsTowardItsTravelAtItsAngularSpeed) {
    BakeLevel({Floor(40, 10)});
    NavMeshAgent& agent = Spawn({-15, 0, 0});  // facing +Z; travel is +X, 90 degrees right
    agent.SetDestination({15, 0, 0});
    Run(0.25f);
    // Both checks limit the default turning speed: above 360 degrees per second the turn would be
    // over before 0.25 s, and below 72 it would not reach 90 degrees in 1.25 s.
    EXPECT_NEAR(Yaw(agent.transform()), agent.angularSpeed * 0.25f, 0.1f);
    Run(1.f);
    EXPECT_NEAR(Yaw(agent.transform()), 90.f, 0.1f);
}

TEST_F(NavAgent, ResetPathStandsTheAgentStill) {
    BakeLevel({Floor(20, 20)});
    NavMeshAgent& agent = Spawn({-6, 0, 0});
    agent.SetDestination({6, 0, 0});
    Run(0.5f);
    agent.ResetPath();
    // Takes effect at once, without a frame in between.
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.remainingDistance(), std::numeric_limits<float>::infinity());
    Vec3 held = Pos(agent);
    Run(1.f);
    EXPECT_VEC3_NEAR(Pos(agent), held, 1e-6f);
}

TEST_F(NavAgent, DestroyingTheComponentRemovesTheAgent) {
    BakeLevel({Floor(20, 20)});
    NavMeshAgent& agent = Spawn({-6, 0, 0});
    // Fetched before the component is destroyed, since the agent reference can't be used
    // afterwards, while the object lives on.
    GameObject& body = agent.gameObject();
    agent.SetDestination({6, 0, 0});
    Run(0.5f);
    auto& navigation = Engine::Get().GetSystem<NavigationSystem>();
    EXPECT_EQ(navigation.agentCount(), 1u);
    Destroy(&agent);
    // The count drops within Destroy, before another frame runs, so navigation has no agent left
    // to move.
    EXPECT_EQ(navigation.agentCount(), 0u);
    Vec3 held = body.transform().position();
    Run(1.f);
    EXPECT_VEC3_NEAR(body.transform().position(), held, 1e-6f);
}

TEST_F(NavAgent, ChasingATargetSetEveryFrameKeepsMoving) {
    BakeLevel({Floor(30, 30)});
    NavMeshAgent& agent = Spawn({-10, 0, 0});
    Vec3 target(0, 0, 8);
    for (int frame = 0; frame < 60 * 8; ++frame) {
        target.x = 3.f * std::sin(frame / 120.f);  // at most 1.5 m/s
        // A new request each frame must not keep throwing away the progress of the last one, or
        // the agent would never leave its start, almost 13 m from the target.
        agent.SetDestination(target);
        Step();
    }
    EXPECT_LT(glm::length(Pos(agent) - target), 0.5f);
}
