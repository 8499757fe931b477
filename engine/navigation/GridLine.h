// Line of sight over the walkable grid.
#pragma once

#include "engine/core/Math.h"
#include "engine/navigation/NavGrid.h"

namespace engine {

// True when every cell that the segment between two world XZ points touches is walkable.
// A segment through a cell corner needs all the cells at that corner.
bool IsLineWalkable(const NavGrid& grid, Vec2 from, Vec2 to);

}  // namespace engine
