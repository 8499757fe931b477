/*
 * Bakes small hand-made levels into a NavGrid and checks which cells come out walkable, at what
 * height, and which of them connect. Each test builds its shapes, passes them through Bake with
 * the shared test settings, and then queries the grid; connectivity tests label regions before
 * comparing them. Two helpers measure clearance geometrically, independent of the baker, so its
 * result is compared with plain rectangle arithmetic.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "NavTestSupport.h"
#include "engine/navigation/GridBaker.h"

using namespace engine;
using namespace engine::testing;

namespace {

NavGrid Bake(const std::vector<NavShape>& shapes) {
    return BakeGrid(shapes, TestSettings());
}

// Gap between a cell's square and a world-aligned rectangle on the ground plane.
float Gap(const NavGrid& grid, int x, int z, Vec2 lo, Vec2 hi) {
    float cs = grid.cellSize();
    Vec2 cellLo = grid.origin() + Vec2(x, z) * cs, cellHi = cellLo + Vec2(cs);
    // On each axis at most one difference is positive, and overlap clamps to zero. A cell from x =
    // 0.5 to 0.75 beside a wall ending at 0.25 gives dx = 0.25; when both axes are apart, the
    // result is the diagonal to the corner. Vec2's y holds world z here.
    float dx = std::max({lo.x - cellHi.x, cellLo.x - hi.x, 0.f});
    float dz = std::max({lo.y - cellHi.y, cellLo.y - hi.y, 0.f});
    return std::sqrt(dx * dx + dz * dz);
}

// Gap between a cell's square and the outside of a rectangle that contains it.
float InsetGap(const NavGrid& grid, int x, int z, Vec2 lo, Vec2 hi) {
    float cs = grid.cellSize();
    Vec2 cellLo = grid.origin() + Vec2(x, z) * cs, cellHi = cellLo + Vec2(cs);
    // The nearest of the four sides decides. A cell sticking out of the rectangle gives a negative
    // value, so it can never pass as clear.
    return std::min({cellLo.x - lo.x, cellLo.y - lo.y, hi.x - cellHi.x, hi.y - cellHi.y});
}

}  // namespace

TEST(GridBaker, NothingWalkableBakesAnEmptyGrid) {
    EXPECT_TRUE(Bake({}).empty());
    EXPECT_TRUE(Bake({Block(0, 0, 2, 2)}).empty());
}

TEST(GridBaker, WalkableCellsKeepTheAgentRadiusFromWallsAndEdgesButNoMoreThanACell) {
    // A 10 m floor with a wall 0.5 m thick across the middle (x from -0.25 to 0.25).
    NavGrid grid = Bake({Floor(10, 10), Block(0, 0, 0.5f, 6)});
    const float radius = TestSettings().agentRadius, cs = grid.cellSize();
    const Vec2 floorLo(-5, -5), floorHi(5, 5), wallLo(-0.25f, -3), wallHi(0.25f, 3);
    int walkable = 0;
    for (int z = 0; z < grid.depth(); ++z)
        for (int x = 0; x < grid.width(); ++x) {
            float fromWall = Gap(grid, x, z, wallLo, wallHi);
            float fromEdge = InsetGap(grid, x, z, floorLo, floorHi);
            float clearance = std::min(fromWall, fromEdge);
            // The check is strict one way and loose the other: a walkable cell must have the full
            // radius of clearance, but a blocked cell is wrong only if it has a whole cell more
            // than that. Between the two, rounding to cells may go either way.
            if (grid.IsWalkable(x, z)) {
                ++walkable;
                EXPECT_GE(clearance, radius - 1e-4f) << "cell " << x << ", " << z;
                EXPECT_NEAR(grid.FloorHeight(x, z), 0.f, 1e-5f);
            } else if (clearance >= radius + cs) {
                ADD_FAILURE() << "cell " << x << ", " << z << " is clear by " << clearance
                              << " m yet not walkable";
            }
        }
    // Without this, a bake with no walkable cells could pass the loop. The floor is 40 x 40 = 1600
    // cells, and roughly 1100 remain after the margins and the wall are taken off.
    EXPECT_GT(walkable, 1000);
}

TEST(GridBaker, AWallThinnerThanACellStillSplitsTheFloor) {
    // 5 cm thick, lying between two rows of cell centres, across the whole floor.
    NavGrid grid = Bake({Floor(6, 6), NavShape::Box({0.06f, 1.5f, 0}, {0.05f, 3, 8}, false)});
    grid.LabelRegions();
    // The wall covers x from 0.035 to 0.085, between the cell centres at -0.125 and 0.125, so
    // sampling centres alone would miss it. It is longer than the floor, which leaves no way
    // around its ends.
    CellCoord west = grid.CellAt(-1.5f, 0), east = grid.CellAt(1.5f, 0);
    ASSERT_TRUE(grid.IsWalkable(west));
    ASSERT_TRUE(grid.IsWalkable(east));
    EXPECT_NE(grid.RegionOf(west), grid.RegionOf(east));
}

TEST(GridBaker, SolidsWithinAgentHeightAboveTheFloorBlockIt) {
    struct Row {
        const char* name;
        NavShape solid;
        bool walkableBelow;
    };
    // The two beams have their undersides at 1.0 m and 2.0 m, so the agent's height lies above the
    // first and no higher than the second. The 0.2 m crate blocks although it is low, because its
    // top is not walkable.
    const Row rows[] = {
        {"low beam", NavShape::Box({0, 1.15f, 0}, {2, 0.3f, 2}, false), false},
        {"beam above head height", NavShape::Box({0, 2.15f, 0}, {2, 0.3f, 2}, false), true},
        {"low crate on an obstacle layer", Block(0, 0, 2, 2, 0.2f), false},
        {"ball resting on the floor", NavShape::Sphere({0, 0.8f, 0}, 0.8f, false), false},
        {"pillar", NavShape::Capsule({0, 1, 0}, 0.5f, 2, false), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        NavGrid grid = Bake({Floor(10, 10), row.solid});
        EXPECT_EQ(WalkableAt(grid, 0, 0), row.walkableBelow);
        EXPECT_TRUE(WalkableAt(grid, 3, 3));
    }
}

TEST(GridBaker, AWalkableTopWithinStepHeightJoinsTheFloorAndAHigherOneDoesNot) {
    struct Row {
        float height;
        bool joined;
    };
    for (Row row : {Row{0.3f, true}, Row{0.6f, false}}) {
        SCOPED_TRACE(row.height);
        NavShape platform = NavShape::Box({0, row.height * 0.5f, 0}, {3, row.height, 3}, true);
        NavGrid grid = Bake({Floor(12, 12), platform});
        grid.LabelRegions();
        CellCoord top = grid.CellAt(0.1f, 0.1f), ground = grid.CellAt(4, 4);
        ASSERT_TRUE(grid.IsWalkable(top));
        ASSERT_TRUE(grid.IsWalkable(ground));
        EXPECT_NEAR(grid.FloorHeight(top.x, top.z), row.height, 1e-4f);
        EXPECT_EQ(grid.RegionOf(top) == grid.RegionOf(ground), row.joined);
        // The ground right beside the platform is walkable only where it can be climbed.
        EXPECT_EQ(WalkableAt(grid, 1.62f, 0), row.joined);
    }
}

TEST(GridBaker, SlopesUpToTheLimitAreFloor) {
    struct Row {
        float degrees;
        bool floor;
    };
    for (Row row : {Row{20, true}, Row{44, true}, Row{50, false}}) {
        SCOPED_TRACE(row.degrees);
        NavShape ramp = NavShape::Box({0, 0, 0}, {8, 0.2f, 8}, true,
                                      math::AngleAxis(row.degrees, math::Right()));
        NavGrid grid = Bake({ramp});
        CellCoord c = grid.CellAt(0.1f, 0.1f);
        EXPECT_EQ(grid.HasFloor(c.x, c.z), row.floor);
        // Without floor there is no height to compare.
        if (!row.floor) continue;
        // The floor follows the slope: a point 1 m further along is tan(angle) higher.
        float rise = std::tan(row.degrees * math::kDeg2Rad);
        auto here = grid.HeightAt(0, 0, TestSettings().stepHeight);
        auto ahead = grid.HeightAt(0, -1, TestSettings().stepHeight);
        ASSERT_TRUE(here && ahead);
        EXPECT_NEAR(*ahead - *here, rise, 0.02f);
    }
}

TEST(GridBaker, ARoofOverTheFloorLeavesTheFloorBelowIt) {
    NavShape roof = NavShape::Box({0, 3.1f, 0}, {10, 0.2f, 10}, true);
    NavGrid grid = Bake({Floor(10, 10), roof});
    CellCoord c = grid.CellAt(0.1f, 0.1f);
    ASSERT_TRUE(grid.IsWalkable(c));
    // The roof is walkable too, with its top at 3.2 m and 3 m of room beneath it. The cell must
    // report the lower surface.
    EXPECT_NEAR(grid.FloorHeight(c.x, c.z), 0.f, 1e-5f);
}

TEST(GridBaker, CellsAreAlignedToTheCellSize) {
    // The box starts at x = -1.7 and z = -1.9, neither a multiple of 0.25, so an origin copied
    // from the bounds would fail.
    NavGrid grid = Bake({NavShape::Box({0.3f, -0.5f, 0.1f}, {4, 1, 4}, true)});
    float cs = grid.cellSize();
    // std::remainder measures to the nearest multiple, so an origin a rounding error below one
    // still gives nearly 0, where fmod could give nearly a whole cell.
    EXPECT_NEAR(std::remainder(grid.origin().x, cs), 0.f, 1e-5f);
    EXPECT_NEAR(std::remainder(grid.origin().y, cs), 0.f, 1e-5f);
    EXPECT_FLOAT_EQ(cs, 0.25f);
}
