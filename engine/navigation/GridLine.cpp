/*
 * Walks the cells a segment crosses, in order, and stops at the first one that is not walkable.
 * Positions are in cell units; nextX and nextZ are the fractions of the segment at which it meets
 * its next border on each axis, and the smaller one picks the next cell.
 */
#include "engine/navigation/GridLine.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {

bool IsLineWalkable(const NavGrid& grid, Vec2 from, Vec2 to) {
    const float cs = grid.cellSize();
    Vec2 a = (from - grid.origin()) / cs;
    Vec2 b = (to - grid.origin()) / cs;
    int x = static_cast<int>(std::floor(a.x)), z = static_cast<int>(std::floor(a.y));
    const int endX = static_cast<int>(std::floor(b.x)), endZ = static_cast<int>(std::floor(b.y));
    if (!grid.IsWalkable(x, z)) return false;

    // Grid traversal: step into whichever neighbour the segment reaches first.
    Vec2 d = b - a;
    const float inf = std::numeric_limits<float>::infinity();
    int stepX = d.x > 0.f ? 1 : -1, stepZ = d.y > 0.f ? 1 : -1;
    // The fraction that crosses one cell: 0.25 when d.x is 4. Infinity keeps an axis without
    // movement from being chosen.
    float deltaX = d.x != 0.f ? std::fabs(1.f / d.x) : inf;
    float deltaZ = d.y != 0.f ? std::fabs(1.f / d.y) : inf;
    // From a.x = 2.25 with d.x = 4, the first border is at (3 - 2.25) * 0.25 = 0.1875.
    float nextX = d.x > 0.f ? (x + 1 - a.x) * deltaX : d.x < 0.f ? (a.x - x) * deltaX : inf;
    float nextZ = d.y > 0.f ? (z + 1 - a.y) * deltaZ : d.y < 0.f ? (a.y - z) * deltaZ : inf;
    constexpr float kCorner = 1e-5f;

    // Bounds the loop should rounding lead the walk past the end cell; a diagonal move uses up two
    // steps.
    int steps = std::abs(endX - x) + std::abs(endZ - z);
    while ((x != endX || z != endZ) && steps-- > 0) {
        if (std::fabs(nextX - nextZ) < kCorner) {
            if (!grid.IsWalkable(x + stepX, z) || !grid.IsWalkable(x, z + stepZ)) return false;
            x += stepX;
            z += stepZ;
            nextX += deltaX;
            nextZ += deltaZ;
            --steps;
        } else if (nextX < nextZ) {
            x += stepX;
            nextX += deltaX;
        } else {
            z += stepZ;
            nextZ += deltaZ;
        }
        if (!grid.IsWalkable(x, z)) return false;
    }
    return grid.IsWalkable(endX, endZ);
}

}  // namespace engine
