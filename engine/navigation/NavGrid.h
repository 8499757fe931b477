// The walkable grid: square cells over the XZ plane, each with the height of its floor (when
// it has one) and whether an agent may stand there. Built by the baker; read by path finding
// and agents.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct CellCoord {
    int x = 0;
    int z = 0;
    bool operator==(const CellCoord&) const = default;
};

class NavGrid {
public:
    NavGrid() = default;
    // `origin` is the world XZ of the corner of cell (0, 0). Every cell starts floorless.
    NavGrid(Vec2 origin, float cellSize, int width, int depth);

    bool empty() const { return width_ == 0 || depth_ == 0; }
    int width() const { return width_; }
    int depth() const { return depth_; }
    float cellSize() const { return cellSize_; }
    Vec2 origin() const { return origin_; }
    int walkableCount() const;

    bool InBounds(int x, int z) const { return x >= 0 && z >= 0 && x < width_ && z < depth_; }
    int Index(int x, int z) const { return z * width_ + x; }
    // The cell holding a world point (it may lie outside the grid).
    CellCoord CellAt(float x, float z) const;
    // World centre of a cell, at its floor height (0 when it has none).
    Vec3 CellCenter(CellCoord c) const;

    // Outside the grid every cell is floorless and not walkable.
    bool HasFloor(int x, int z) const { return InBounds(x, z) && (flags_[Index(x, z)] & kFloor); }
    bool IsWalkable(int x, int z) const {
        return InBounds(x, z) && (flags_[Index(x, z)] & kWalkable);
    }
    bool IsWalkable(CellCoord c) const { return IsWalkable(c.x, c.z); }
    float FloorHeight(int x, int z) const { return InBounds(x, z) ? heights_[Index(x, z)] : 0.f; }
    void SetFloor(int x, int z, float height);
    // Walkable cells must have a floor; clearing the walkable flag keeps the floor.
    void SetWalkable(int x, int z, bool walkable);
    // The walkable test by cell index, for the path finder's inner loop.
    bool WalkableAt(int index) const { return flags_[index] & kWalkable; }
    // Changes whenever which cells are walkable may have changed; never the same for two
    // different grids, so a cache of walkability can tell whether it is still current.
    uint64_t revision() const { return revision_; }

    // Numbers the groups of walkable cells joined side by side; call after the last change.
    void LabelRegions();
    // The group of a walkable cell (from 1); 0 for any other cell. Two walkable cells are
    // joined by a path exactly when their groups match.
    int RegionOf(CellCoord c) const {
        return IsWalkable(c) && !regions_.empty() ? regions_[Index(c.x, c.z)] : 0;
    }

    // Floor height at a world point, blended between neighbouring cells that are within
    // `maxStep` of its own cell; none when the point's cell has no floor.
    std::optional<float> HeightAt(float x, float z, float maxStep) const;
    // The nearest point (3-D) of walkable ground within `maxDistance`, if any.
    std::optional<Vec3> NearestWalkable(const Vec3& point, float maxDistance, float maxStep) const;

private:
    static constexpr uint8_t kFloor = 1;
    static constexpr uint8_t kWalkable = 2;

    Vec2 origin_{0.f};
    float cellSize_ = 1.f;
    int width_ = 0;
    int depth_ = 0;
    std::vector<float> heights_;
    std::vector<uint8_t> flags_;
    std::vector<int> regions_;
    uint64_t revision_ = 0;
};

}  // namespace engine
