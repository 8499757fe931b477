/*
 * Checks path search on a grid, the line-of-sight test and the string pulling that turns a chain
 * of cells into corners. Maps are drawn as rows of text or generated from a seed, then turned into
 * a labelled NavGrid. The search is compared with a plain Dijkstra that shares StepCost with the
 * chain checker, so both judge moves by the same rules. The smoothing tests feed the finder's
 * cells into PullString and measure the result in world units, where one cell is one metre.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <queue>
#include <random>
#include <string>
#include <vector>

#include "NavTestSupport.h"
#include "engine/navigation/GridLine.h"
#include "engine/navigation/PathFinder.h"
#include "engine/navigation/PathSmoother.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace engine::testing;

namespace {

// One metre cells; rows[z][x], '#' blocked, anything else walkable floor at height 0.
NavGrid GridFromRows(const std::vector<std::string>& rows) {
    // The width comes from the first row, so there must be at least one row and the others must be
    // no shorter than it.
    NavGrid grid(Vec2(0.f), 1.f, static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int z = 0; z < grid.depth(); ++z)
        for (int x = 0; x < grid.width(); ++x) {
            grid.SetFloor(x, z, 0.f);
            grid.SetWalkable(x, z, rows[z][x] != '#');
        }
    // Regions depend on which cells are walkable, so labelling waits until the whole map has been
    // filled in.
    grid.LabelRegions();
    return grid;
}

// The map depends only on the arguments, so a failing seed can be run again with the same standard
// library.
NavGrid RandomGrid(int size, float blocked, unsigned seed) {
    std::mt19937 rng(seed);
    std::bernoulli_distribution wall(blocked);
    std::vector<std::string> rows(size, std::string(size, '.'));
    for (auto& row : rows)
        for (char& c : row) c = wall(rng) ? '#' : '.';
    return GridFromRows(rows);
}

bool Walkable(const NavGrid& g, int x, int z) {
    return g.IsWalkable(x, z);
}

// Step cost in hundredths of a cell, or -1 when the step is not a legal move.
int StepCost(const NavGrid& g, CellCoord a, CellCoord b) {
    int dx = b.x - a.x, dz = b.z - a.z;
    if (std::abs(dx) > 1 || std::abs(dz) > 1 || (dx == 0 && dz == 0)) return -1;
    if (!Walkable(g, b.x, b.z)) return -1;
    if (dx != 0 && dz != 0) {
        // A diagonal step needs both cells beside it to be open, otherwise the agent would cut a
        // blocked corner. From (0, 0) to (1, 1) that means (1, 0) and (0, 1).
        if (!Walkable(g, a.x + dx, a.z) || !Walkable(g, a.x, a.z + dz)) return -1;
        // A diagonal is sqrt(2) cells long, rounded to 141 hundredths. Integer costs let the two
        // searches be compared exactly.
        return 141;
    }
    return 100;
}

// Plain Dijkstra over the same moves: the reference for the shortest cost.
int ReferenceCost(const NavGrid& g, CellCoord start, CellCoord goal) {
    // -1 marks a cell not reached yet, and the same value is returned when the goal is never
    // reached.
    std::vector<int> best(g.width() * g.depth(), -1);
    using Item = std::pair<int, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    best[g.Index(start.x, start.z)] = 0;
    open.push({0, g.Index(start.x, start.z)});
    while (!open.empty()) {
        auto [cost, cell] = open.top();
        open.pop();
        // A cell is pushed again whenever a cheaper way to it is found, and the older entries stay
        // in the queue. An entry whose cost no longer matches the best one is stale and is
        // skipped.
        if (cost != best[cell]) continue;
        // Turns the row-by-row index back into coordinates: with a width of 40, index 83 is x = 3,
        // z = 2.
        CellCoord at{cell % g.width(), cell / g.width()};
        // Step costs are positive and the cheapest entry comes out first, so the first time the
        // goal is popped its cost is final.
        if (at == goal) return cost;
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx) {
                CellCoord next{at.x + dx, at.z + dz};
                int step = StepCost(g, at, next);
                if (step < 0) continue;
                int n = g.Index(next.x, next.z);
                if (best[n] < 0 || cost + step < best[n]) {
                    best[n] = cost + step;
                    open.push({best[n], n});
                }
            }
    }
    return -1;
}

// The cost of a found chain, failing the test on any illegal step.
int ChainCost(const NavGrid& g, const std::vector<CellCoord>& cells) {
    int cost = 0;
    for (size_t i = 1; i < cells.size(); ++i) {
        int step = StepCost(g, cells[i - 1], cells[i]);
        EXPECT_GE(step, 0) << "illegal step into " << cells[i].x << ", " << cells[i].z;
        // An illegal step returns -1 and has already failed the test. Clamping it to 0 keeps it
        // from lowering the sum.
        cost += std::max(step, 0);
    }
    return cost;
}

Vec3 At(float x, float z) {
    return {x, 0.f, z};
}

}  // namespace

TEST(PathFinder, FindsTheShortestChainOnRandomMaps) {
    PathFinder finder;
    std::vector<CellCoord> cells;
    int compared = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        // Sparse maps leave long open runs to jump over; dense ones many bends.
        NavGrid grid = RandomGrid(40, seed % 2 ? 0.1f : 0.35f, seed);
        // The end points come from a generator of their own, so drawing them does not depend on
        // how many numbers the map used.
        std::mt19937 rng(seed * 7919u);
        std::uniform_int_distribution<int> coord(0, 39);
        for (int pair = 0; pair < 10; ++pair) {
            CellCoord a{coord(rng), coord(rng)}, b{coord(rng), coord(rng)};
            if (!grid.IsWalkable(a) || !grid.IsWalkable(b)) continue;
            SCOPED_TRACE(::testing::Message() << "seed " << seed << " from " << a.x << "," << a.z
                                              << " to " << b.x << "," << b.z);
            int expected = ReferenceCost(grid, a, b);
            bool found = finder.FindCells(grid, a, b, cells);
            // The finder must agree with the reference on whether a way exists, not just on its
            // length.
            ASSERT_EQ(found, expected >= 0);
            if (!found) {
                EXPECT_TRUE(cells.empty());
                continue;
            }
            ASSERT_FALSE(cells.empty());
            EXPECT_EQ(cells.front(), a);
            EXPECT_EQ(cells.back(), b);
            // Costs are compared rather than cells, because several different chains can be
            // equally short.
            EXPECT_EQ(ChainCost(grid, cells), expected);
            ++compared;
        }
    }
    // Blocked ends and unreachable pairs are not counted. This floor, out of 400 pairs drawn,
    // keeps the test from passing with hardly anything compared.
    EXPECT_GT(compared, 150);
}

TEST(PathFinder, NeverCutsABlockedCorner) {
    NavGrid grid = GridFromRows({
        ".#",
        "#.",
    });
    PathFinder finder;
    std::vector<CellCoord> cells;
    EXPECT_FALSE(finder.FindCells(grid, {0, 0}, {1, 1}, cells));
    EXPECT_TRUE(cells.empty());
}

TEST(PathFinder, RefusesEndsThatAreNotWalkable) {
    NavGrid grid = GridFromRows({
        "...",
        ".#.",
        "...",
    });
    PathFinder finder;
    std::vector<CellCoord> cells;
    EXPECT_FALSE(finder.FindCells(grid, {1, 1}, {0, 0}, cells));
    EXPECT_FALSE(finder.FindCells(grid, {0, 0}, {1, 1}, cells));
    // x = 5 lies outside the map, which is three cells wide, and is refused like a blocked cell.
    EXPECT_FALSE(finder.FindCells(grid, {0, 0}, {5, 0}, cells));
    // When start and goal are the same walkable cell, the chain is that one cell rather than
    // empty.
    ASSERT_TRUE(finder.FindCells(grid, {2, 2}, {2, 2}, cells));
    EXPECT_EQ(cells, (std::vector<CellCoord>{{2, 2}}));
}

TEST(PathFinder, AnUnreachableGoalIsRefusedWithoutSearching) {
    NavGrid grid = GridFromRows({
        "..#...",
        "..#.#.",
        "..#...",
    });
    PathFinder finder;
    std::vector<CellCoord> cells;
    EXPECT_FALSE(finder.FindCells(grid, {0, 0}, {5, 2}, cells));
    // The wall in column 2 splits the map in two. No cell may be expanded, so the refusal has to
    // come before the search begins.
    EXPECT_EQ(finder.lastExpanded(), 0);
}

TEST(GridLine, SightNeedsEveryTouchedCellWalkable) {
    struct Row {
        const char* name;
        Vec2 from, to;
        bool clear;
    };
    // Blocked cells: (2, 2) and (1, 4).
    NavGrid grid = GridFromRows({
        ".....",
        ".....",
        "..#..",
        ".....",
        ".#...",
    });
    // A line that meets a blocked cell at just one corner is not clear. From (0.5, 3.5) to (3.5,
    // 0.5) it passes through the point (2, 2), which is a corner of blocked cell (2, 2). Starting
    // outside the grid also fails.
    const Row rows[] = {
        {"along an open row", {0.5f, 0.5f}, {4.5f, 0.5f}, true},
        {"through a blocked cell", {0.5f, 2.5f}, {4.5f, 2.5f}, false},
        {"diagonal through a blocked centre", {0.5f, 0.5f}, {4.5f, 4.5f}, false},
        {"diagonal through a corner of it", {0.5f, 1.5f}, {3.5f, 4.5f}, false},
        {"steep and clear", {3.5f, 0.5f}, {4.2f, 4.5f}, true},
        {"corner to corner past a cell touching only a corner", {0.5f, 3.5f}, {3.5f, 0.5f}, false},
        {"diagonal clear of both", {2.5f, 0.5f}, {4.5f, 2.5f}, true},
        {"into the open from outside", {-0.5f, 0.5f}, {2.5f, 0.5f}, false},
        {"a point", {3.5f, 3.5f}, {3.5f, 3.5f}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(IsLineWalkable(grid, row.from, row.to), row.clear);
        // Sight must not depend on direction, so each line is tested both ways.
        EXPECT_EQ(IsLineWalkable(grid, row.to, row.from), row.clear);
    }
}

TEST(PathSmoother, AStraightRunKeepsOnlyItsEnds) {
    NavGrid grid = GridFromRows({"..........", ".........."});
    PathFinder finder;
    std::vector<CellCoord> cells;
    ASSERT_TRUE(finder.FindCells(grid, {0, 0}, {9, 1}, cells));
    auto corners = PullString(grid, At(0.2f, 0.3f), At(9.7f, 1.6f), cells);
    ASSERT_EQ(corners.size(), 2u);
    // The ends are the exact points passed in, not the centres of the first and last cells.
    EXPECT_VEC3_NEAR(corners.front(), At(0.2f, 0.3f), 1e-6f);
    EXPECT_VEC3_NEAR(corners.back(), At(9.7f, 1.6f), 1e-6f);
}

TEST(PathSmoother, CornersAroundABlockStayOnWalkableCellsAndShortenTheChain) {
    NavGrid grid = GridFromRows({
        "..........",
        "...####...",
        "...####...",
        "...####...",
        "...####...",
        "..........",
    });
    PathFinder finder;
    std::vector<CellCoord> cells;
    ASSERT_TRUE(finder.FindCells(grid, {1, 3}, {8, 3}, cells));
    auto corners = PullString(grid, At(1.5f, 3.5f), At(8.5f, 3.5f), cells);
    // The block lies across the straight line, so at least two bends are needed between the ends.
    EXPECT_GE(corners.size(), 4u);
    EXPECT_LT(corners.size(), cells.size());
    EXPECT_TRUE(StaysOnWalkableCells(grid, corners));
    float length = 0.f;
    for (size_t i = 1; i < corners.size(); ++i) length += glm::length(corners[i] - corners[i - 1]);
    // Over the top: 2 up, 7 across, 2 down at most, against 7 in a straight line.
    EXPECT_GT(length, 7.f);
    // The tightest way round runs by the block's corners (3, 5) and (7, 5): 2.12 + 4 + 2.12, about
    // 8.24. The limit leaves room for bends that keep clear of the block.
    EXPECT_LT(length, 10.5f);
}
