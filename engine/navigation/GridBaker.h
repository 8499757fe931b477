// Bakes the walkable grid from solids. A cell has floor where the top of a walkable shape under
// its centre is no steeper than the slope limit and no solid reaches into the agent's height
// above it (walkable solids only from step height up, so low steps do not obstruct). When
// several surfaces qualify the lowest is kept: our levels are single storey, and a ceiling or
// roof must not replace the floor below it. Cells then stay walkable only when they keep the
// agent radius from every wall, drop and step too high to climb.
#pragma once

#include <span>

#include "engine/navigation/NavGrid.h"
#include "engine/navigation/NavSettings.h"
#include "engine/navigation/NavShape.h"

namespace engine {

// Grids above this many cells are baked with coarser cells (and an error line).
inline constexpr int kMaxGridCells = 2048 * 2048;

// An empty grid when no shape is walkable.
NavGrid BakeGrid(std::span<const NavShape> shapes, const NavSettings& settings);

}  // namespace engine
