/*
 * Keeps floor heights and flags in flat arrays, row by row, and answers height and nearest-point
 * queries from them. Floors have to be set before cells are marked walkable, because the walkable
 * flag is refused on a cell without floor. LabelRegions comes last, since each SetWalkable inside
 * the grid throws the labels away and takes a new revision.
 */
#include "engine/navigation/NavGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// One counter serves all grids and starts at 1, so a default-constructed grid, with revision 0,
// never matches a built one.
uint64_t NextRevision() {
    static uint64_t revision = 0;
    return ++revision;
}

}  // namespace

// Negative sizes become 0 and give an empty grid. The arrays use the clamped members, which is why
// width_ and depth_ must stay declared before them.
NavGrid::NavGrid(Vec2 origin, float cellSize, int width, int depth)
    : origin_(origin),
      cellSize_(cellSize),
      width_(std::max(width, 0)),
      depth_(std::max(depth, 0)),
      heights_(static_cast<size_t>(width_) * depth_, 0.f),
      flags_(static_cast<size_t>(width_) * depth_, 0),
      revision_(NextRevision()) {}

int NavGrid::walkableCount() const {
    return static_cast<int>(
        std::count_if(flags_.begin(), flags_.end(), [](uint8_t f) { return f & kWalkable; }));
}

// Floors instead of casting directly, as a cast rounds toward zero: a point half a cell left of
// the origin belongs to cell -1, not 0.
CellCoord NavGrid::CellAt(float x, float z) const {
    return {static_cast<int>(std::floor((x - origin_.x) / cellSize_)),
            static_cast<int>(std::floor((z - origin_.y) / cellSize_))};
}

Vec3 NavGrid::CellCenter(CellCoord c) const {
    return {origin_.x + (c.x + 0.5f) * cellSize_, FloorHeight(c.x, c.z),
            origin_.y + (c.z + 0.5f) * cellSize_};
}

// Does not make the cell walkable. Labels and revision stay, as neither depends on height.
void NavGrid::SetFloor(int x, int z, float height) {
    if (!InBounds(x, z)) return;
    heights_[Index(x, z)] = height;
    flags_[Index(x, z)] |= kFloor;
}

void NavGrid::SetWalkable(int x, int z, bool walkable) {
    if (!InBounds(x, z)) return;
    // Dropped even if the flag ends up unchanged; RegionOf then returns 0 until LabelRegions runs
    // again.
    regions_.clear();
    revision_ = NextRevision();
    uint8_t& f = flags_[Index(x, z)];
    // Asking for a walkable cell where there is no floor falls to the else branch and clears the
    // flag.
    if (walkable && (f & kFloor))
        f |= kWalkable;
    else
        f &= static_cast<uint8_t>(~kWalkable);
}

// Flood fill with its own stack, so a large region cannot exhaust the call stack. Only the four
// sides are followed: cells that meet just at a corner do not join.
void NavGrid::LabelRegions() {
    regions_.assign(flags_.size(), 0);
    std::vector<int> stack;
    int next = 0;
    for (int start = 0; start < static_cast<int>(flags_.size()); ++start) {
        if (!WalkableAt(start) || regions_[start] != 0) continue;
        regions_[start] = ++next;
        stack.push_back(start);
        while (!stack.empty()) {
            int i = stack.back();
            stack.pop_back();
            int x = i % width_, z = i / width_;
            const CellCoord sides[4] = {{x + 1, z}, {x - 1, z}, {x, z + 1}, {x, z - 1}};
            for (CellCoord s : sides) {
                if (!IsWalkable(s)) continue;
                int j = Index(s.x, s.z);
                if (regions_[j] != 0) continue;
                // Labelled when pushed, not when popped, so no cell enters the stack twice.
                regions_[j] = next;
                stack.push_back(j);
            }
        }
    }
}

std::optional<float> NavGrid::HeightAt(float x, float z, float maxStep) const {
    CellCoord c = CellAt(x, z);
    if (!HasFloor(c.x, c.z)) return std::nullopt;
    float own = FloorHeight(c.x, c.z);
    // Bilinear between the four nearest cell centres; a missing or out-of-step neighbour
    // counts as this cell's height, so ledges do not bend the floor.
    float fx = (x - origin_.x) / cellSize_ - 0.5f;
    float fz = (z - origin_.y) / cellSize_ - 0.5f;
    // The half-cell shift measures from cell centres: a point 2.75 cells from the origin gives fx
    // = 2.25, so i = 2 and tx = 0.25, a quarter of the way from centre 2 to centre 3.
    int i = static_cast<int>(std::floor(fx));
    int j = static_cast<int>(std::floor(fz));
    float tx = fx - i, tz = fz - j;
    auto sample = [&](int cx, int cz) {
        if (!HasFloor(cx, cz)) return own;
        float h = FloorHeight(cx, cz);
        return std::fabs(h - own) <= maxStep ? h : own;
    };
    float near = math::Lerp(sample(i, j), sample(i + 1, j), tx);
    float far = math::Lerp(sample(i, j + 1), sample(i + 1, j + 1), tx);
    return math::Lerp(near, far, tz);
}

std::optional<Vec3> NavGrid::NearestWalkable(const Vec3& p, float maxDistance,
                                             float maxStep) const {
    if (empty() || maxDistance < 0.f) return std::nullopt;
    CellCoord c = CellAt(p.x, p.z);
    float best = maxDistance;
    std::optional<Vec3> found;
    float inset = cellSize_ * 1e-3f;  // keeps the point inside its cell, off the shared edge

    auto consider = [&](int x, int z) {
        if (!IsWalkable(x, z)) return;
        float minX = origin_.x + x * cellSize_, minZ = origin_.y + z * cellSize_;
        Vec3 q(p.x, 0.f, p.z);
        // In its own cell the point keeps its x and z; in any other cell it moves to the nearest
        // spot of that square.
        if (x != c.x || z != c.z)
            q = Vec3(std::clamp(p.x, minX + inset, minX + cellSize_ - inset), 0.f,
                     std::clamp(p.z, minZ + inset, minZ + cellSize_ - inset));
        q.y = HeightAt(q.x, q.z, maxStep).value_or(FloorHeight(x, z));
        float d = math::Distance(p, q);
        // The first find may lie exactly at maxDistance; later ones must be strictly nearer, so
        // ties keep the earlier cell.
        if (found ? d < best : d <= best) {
            best = d;
            found = q;
        }
    };

    // Square rings around the point's cell; ring k lies at least k - 1 cells away.
    int rings = static_cast<int>(std::ceil(maxDistance / cellSize_)) + 1;
    for (int k = 0; k <= rings; ++k) {
        // With 0.5 cells and best = 0.8, ring 2 (at least 0.5 away) is still searched, while ring
        // 3 (at least 1.0) ends the search.
        if (k >= 2 && (k - 1) * cellSize_ > best) break;
        int x0 = c.x - k, x1 = c.x + k, z0 = c.z - k, z1 = c.z + k;
        // Skips the ring without ending the search: for a point outside the grid, the first rings
        // can miss it and later ones reach it.
        if (x1 < 0 || z1 < 0 || x0 >= width_ || z0 >= depth_) continue;
        int zLo = std::max(z0, 0), zHi = std::min(z1, depth_ - 1);
        int xLo = std::max(x0, 0), xHi = std::min(x1, width_ - 1);
        for (int z = zLo; z <= zHi; ++z) {
            // The ring's first and last rows are walked in full, the rows between only at their
            // two ends, because smaller rings covered the inside.
            if (z == z0 || z == z1) {
                for (int x = xLo; x <= xHi; ++x) consider(x, z);
            } else {
                if (x0 >= 0) consider(x0, z);
                if (x1 < width_ && x1 != x0) consider(x1, z);
            }
        }
    }
    return found;
}

}  // namespace engine
