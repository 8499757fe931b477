// String pulling: turns a chain of cells into the few corners an agent walks between.
#pragma once

#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/navigation/NavGrid.h"

namespace engine {

// The corners from `start` (in the first cell) to `end` (in the last): from each corner the
// next is the last cell of the chain still in straight walkable sight. Corners between the
// ends are cell centres on the floor.
std::vector<Vec3> PullString(const NavGrid& grid, const Vec3& start, const Vec3& end,
                             std::span<const CellCoord> cells);

}  // namespace engine
