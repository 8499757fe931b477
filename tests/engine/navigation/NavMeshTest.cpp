/*
 * Queries the baked navigation mesh directly, without agents: finding the nearest walkable point
 * and calculating paths between two points. Each test bakes a level into the shared NavMesh, which
 * later queries read until another bake replaces it. Expected positions follow from the 0.5 m that
 * walkable ground keeps from walls and floor edges.
 */
#include <gtest/gtest.h>

#include <vector>

#include "NavTestSupport.h"
#include "engine/navigation/NavMesh.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace engine::testing;

namespace {

class NavMeshQueries : public EngineTest {
protected:
    void BakeLevel(const std::vector<NavShape>& shapes) {
        NavMesh::SetSettings(TestSettings());
        NavMesh::Bake(shapes);
    }
};

// Four walls around a 4 m square room centred on (x, z), open nowhere.
std::vector<NavShape> ClosedRoom(float x, float z) {
    // Each wall is 0.5 m thick and centred 2.25 m out, so inner faces lie at 2 m and outer ones at
    // 2.5 m. A length of 5 m makes neighbours overlap at the corners, leaving no diagonal gap.
    return {Block(x, z - 2.25f, 5, 0.5f), Block(x, z + 2.25f, 5, 0.5f),
            Block(x - 2.25f, z, 0.5f, 5), Block(x + 2.25f, z, 0.5f, 5)};
}

}  // namespace

TEST_F(NavMeshQueries, SamplePositionFindsTheNearestWalkableGround) {
    BakeLevel({Floor(10, 10)});  // walkable ground ends 0.5 m inside the 5 m edges
    struct Row {
        const char* name;
        Vec3 point;
        float maxDistance;
        bool found;
        Vec3 position;
    };
    // The limit applies to the 3D distance to walkable ground, not to the floor's edge. From x =
    // 4.8 it is 0.3 m back to 4.5 and within reach; from x = 6 it is 1.5 m, beyond the limit of 1.
    const Row rows[] = {
        {"above the floor", {1, 0.4f, 2}, 0.5f, true, {1, 0, 2}},
        {"too high above it", {1, 0.6f, 2}, 0.5f, false, {}},
        {"beside the walkable edge", {4.8f, 0, 1}, 0.5f, true, {4.5f, 0, 1}},
        {"off the floor", {6, 0, 1}, 1.f, false, {}},
        {"below the floor", {-2, -0.3f, -2}, 0.5f, true, {-2, 0, -2}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto hit = NavMesh::SamplePosition(row.point, row.maxDistance);
        ASSERT_EQ(hit.has_value(), row.found);
        if (!hit) continue;
        EXPECT_VEC3_NEAR(hit->position, row.position, 0.01f);
        EXPECT_NEAR(hit->distance, glm::length(row.point - row.position), 0.01f);
    }
}

TEST_F(NavMeshQueries, APathGoesAroundAWallTheShortWay) {
    // A wall 10 m long across the straight line from start to goal.
    BakeLevel({Floor(20, 20), Block(0, 0, 1, 10)});
    NavPath path = NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0});
    ASSERT_TRUE(path.valid());
    EXPECT_VEC3_NEAR(path.corners.front(), Vec3(-5, 0, 0), 1e-3f);
    EXPECT_VEC3_NEAR(path.corners.back(), Vec3(5, 0, 0), 1e-3f);
    // Checks the stretches between corners as well as the ends, since a path could have good end
    // points and still cut through the wall.
    EXPECT_TRUE(StaysOnWalkableCells(NavMesh::grid(), path.corners));
    // Around one end of the wall keeping the agent radius: 2 x sqrt(4.5^2 + 5.5^2) + 1 (the
    // wall's thickness), about 15.2 m. Going around both ends, or wandering, is far longer.
    EXPECT_GT(path.Length(), 15.f);
    EXPECT_LT(path.Length(), 16.f);
    for (const Vec3& corner : path.corners) EXPECT_NEAR(corner.y, 0.f, 1e-5f);
}

TEST_F(NavMeshQueries, AWalledInTargetHasNoPath) {
    std::vector<NavShape> level = ClosedRoom(5, 5);
    level.push_back(Floor(20, 20));
    BakeLevel(level);
    // Rules out the other reason for failure: the target is good ground, so the missing path can
    // only come from the walls.
    ASSERT_TRUE(NavMesh::SamplePosition({5, 0, 5}, 0.1f));  // the room's own floor is walkable
    NavPath path = NavMesh::CalculatePath({-5, 0, -5}, {5, 0, 5});
    EXPECT_FALSE(path.valid());
    EXPECT_TRUE(path.corners.empty());
}

TEST_F(NavMeshQueries, PathEndsSnapToWalkableGroundWithinTheSnapDistance) {
    BakeLevel({Floor(20, 20), Block(3.5f, 0, 1, 4)});
    struct Row {
        const char* name;
        Vec3 target;
        bool valid;
        Vec3 end;
    };
    // Walkable ground stops at x = 2.5 before the wall face at 3, so the target at 2.95 moves 0.45
    // m. A target too far from any ground makes the whole path invalid instead of leading to the
    // closest point.
    const Row rows[] = {
        {"0.4 m above the floor", {-2, 0.4f, 3}, true, {-2, 0, 3}},
        {"against a wall", {2.95f, 0, 0}, true, {2.5f, 0, 0}},
        {"beyond the floor's edge", {9.9f, 0, 0}, true, {9.5f, 0, 0}},
        {"far off the floor", {30, 0, 0}, false, {}},
        {"high above the floor", {0, 5, 0}, false, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        NavPath path = NavMesh::CalculatePath({-4, 0, 0}, row.target);
        ASSERT_EQ(path.valid(), row.valid);
        if (row.valid) EXPECT_VEC3_NEAR(path.corners.back(), row.end, 0.01f);
    }
}

TEST_F(NavMeshQueries, RebakingReplacesTheGrid) {
    BakeLevel({Floor(10, 10)});
    EXPECT_TRUE(NavMesh::CalculatePath({-3, 0, 0}, {3, 0, 0}).valid());
    // The same query that just succeeded now ends inside a closed room, so an answer taken from
    // the first grid would still be valid and fail the test.
    std::vector<NavShape> level = ClosedRoom(3, 0);
    level.push_back(Floor(10, 10));
    NavMesh::Bake(level);
    EXPECT_FALSE(NavMesh::CalculatePath({-3, 0, 0}, {3, 0, 0}).valid());
}
