// Small levels for navigation tests, built from boxes given directly.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/navigation/NavGrid.h"
#include "engine/navigation/NavSettings.h"
#include "engine/navigation/NavShape.h"

namespace engine::testing {

// The default bake settings with the layers named in the project settings.
inline NavSettings TestSettings() {
    NavSettings s;
    s.walkableLayers = LayerMask::Of(0) | LayerMask::Of(3);
    return s;
}

// A floor slab whose top is at `height`, centred on the origin.
inline NavShape Floor(float sizeX, float sizeZ, float height = 0.f) {
    return NavShape::Box({0.f, height - 0.5f, 0.f}, {sizeX, 1.f, sizeZ}, true);
}

// An obstruction standing on the floor at y = 0, its footprint centred on (x, z).
inline NavShape Block(float x, float z, float sizeX, float sizeZ, float height = 3.f) {
    return NavShape::Box({x, height * 0.5f, z}, {sizeX, height, sizeZ}, false);
}

inline bool WalkableAt(const NavGrid& grid, float x, float z) {
    CellCoord c = grid.CellAt(x, z);
    return grid.IsWalkable(c);
}

// Checks, every 2 cm along the polyline, that the point lies on a walkable cell; an
// independent test of what the path finder and string pulling promise.
inline ::testing::AssertionResult StaysOnWalkableCells(const NavGrid& grid,
                                                       const std::vector<Vec3>& corners) {
    for (size_t i = 1; i < corners.size(); ++i) {
        Vec3 a = corners[i - 1], b = corners[i];
        int samples = static_cast<int>(std::ceil(glm::length(b - a) / 0.02f)) + 1;
        for (int k = 0; k <= samples; ++k) {
            Vec3 p = a + (b - a) * (static_cast<float>(k) / samples);
            if (!WalkableAt(grid, p.x, p.z))
                return ::testing::AssertionFailure()
                       << "leg " << i << " crosses the unwalkable point (" << p.x << ", " << p.z
                       << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace engine::testing
