#include "engine/navigation/PathSmoother.h"

#include "engine/navigation/GridLine.h"

namespace engine {
namespace {

Vec2 Flat(const Vec3& p) {
    return {p.x, p.z};
}

}  // namespace

std::vector<Vec3> PullString(const NavGrid& grid, const Vec3& start, const Vec3& end,
                             std::span<const CellCoord> cells) {
    std::vector<Vec3> corners{start};
    const size_t n = cells.size();
    auto point = [&](size_t i) { return i + 1 >= n ? end : grid.CellCenter(cells[i]); };
    Vec3 anchor = start;
    for (size_t i = 1; i + 1 < n; ++i) {
        // Cell i is in sight of the anchor; keep it as a corner when the next one is not.
        if (!IsLineWalkable(grid, Flat(anchor), Flat(point(i + 1)))) {
            anchor = point(i);
            corners.push_back(anchor);
        }
    }
    corners.push_back(end);
    return corners;
}

}  // namespace engine
