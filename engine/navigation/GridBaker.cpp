#include "engine/navigation/GridBaker.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr float kSkin = 0.01f;  // solids resting on the floor touch it; they must reach past this

struct GridFrame {
    Vec2 origin{0.f};
    float cellSize = 1.f;
    int width = 0;
    int depth = 0;
};

// The cells around every walkable shape, one cell of margin, on a lattice aligned to the
// cell size so that moving one shape does not shift every cell.
GridFrame FrameFor(std::span<const NavShape> shapes, float cellSize) {
    Vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const NavShape& s : shapes) {
        if (!s.walkable) continue;
        Aabb b = Bounds(s);
        lo = glm::min(lo, Vec2(b.min.x, b.min.z));
        hi = glm::max(hi, Vec2(b.max.x, b.max.z));
    }
    GridFrame f;
    if (lo.x > hi.x) return f;
    float cs = cellSize;
    for (;;) {
        f.cellSize = cs;
        f.origin = Vec2(std::floor(lo.x / cs) - 1.f, std::floor(lo.y / cs) - 1.f) * cs;
        f.width = static_cast<int>(std::ceil((hi.x - f.origin.x) / cs)) + 1;
        f.depth = static_cast<int>(std::ceil((hi.y - f.origin.y) / cs)) + 1;
        if (static_cast<double>(f.width) * f.depth <= kMaxGridCells) return f;
        cs *= 1.25f;
    }
}

// For each cell, the shapes whose bounds cover it (compressed rows).
struct CellBuckets {
    std::vector<int> start;
    std::vector<int> shapes;
};

CellBuckets Bucket(std::span<const NavShape> shapes, const GridFrame& f) {
    CellBuckets b;
    size_t cells = static_cast<size_t>(f.width) * f.depth;
    b.start.assign(cells + 1, 0);
    struct Range {
        int x0, x1, z0, z1;
    };
    std::vector<Range> ranges(shapes.size());
    for (size_t i = 0; i < shapes.size(); ++i) {
        Aabb box = Bounds(shapes[i]);
        Range& r = ranges[i];
        r.x0 = std::max(0, static_cast<int>(std::floor((box.min.x - f.origin.x) / f.cellSize)));
        r.z0 = std::max(0, static_cast<int>(std::floor((box.min.z - f.origin.y) / f.cellSize)));
        r.x1 = std::min(f.width - 1,
                        static_cast<int>(std::floor((box.max.x - f.origin.x) / f.cellSize)));
        r.z1 = std::min(f.depth - 1,
                        static_cast<int>(std::floor((box.max.z - f.origin.y) / f.cellSize)));
        for (int z = r.z0; z <= r.z1; ++z)
            for (int x = r.x0; x <= r.x1; ++x) ++b.start[z * f.width + x + 1];
    }
    for (size_t c = 0; c < cells; ++c) b.start[c + 1] += b.start[c];
    b.shapes.resize(b.start[cells]);
    std::vector<int> fill(b.start.begin(), b.start.end() - 1);
    for (size_t i = 0; i < shapes.size(); ++i) {
        const Range& r = ranges[i];
        for (int z = r.z0; z <= r.z1; ++z)
            for (int x = r.x0; x <= r.x1; ++x)
                b.shapes[fill[z * f.width + x]++] = static_cast<int>(i);
    }
    return b;
}

struct Hit {
    int shape;
    VerticalSpan span;
};

// The lowest floor of one cell that has the agent's height free above it.
std::optional<float> CellFloor(std::span<const NavShape> shapes, std::span<const int> here,
                               const Aabb& column, const NavSettings& settings,
                               std::vector<Hit>& hits, std::vector<float>& tops) {
    float cx = (column.min.x + column.max.x) * 0.5f;
    float cz = (column.min.z + column.max.z) * 0.5f;
    float minNormalY = std::cos(settings.maxSlope * math::kDeg2Rad) - 1e-4f;
    hits.clear();
    tops.clear();
    for (int i : here)
        if (auto span = CrossVertical(shapes[i], cx, cz)) {
            hits.push_back({i, *span});
            if (shapes[i].walkable && span->topNormal.y >= minNormalY) tops.push_back(span->top);
        }
    std::sort(tops.begin(), tops.end());

    for (float h : tops) {
        float ceiling = h + settings.agentHeight;
        bool clear = true;
        // Anything under the cell centre within the agent's height.
        for (const Hit& hit : hits)
            if (hit.span.top > h + kSkin && hit.span.bottom < ceiling) {
                clear = false;
                break;
            }
        // Anything reaching into the rest of the cell: catches walls thinner than a cell.
        for (size_t k = 0; clear && k < here.size(); ++k) {
            const NavShape& s = shapes[here[k]];
            float from = h + (s.walkable ? std::max(settings.stepHeight, kSkin) : kSkin);
            if (from >= ceiling) continue;
            Aabb box{{column.min.x, from, column.min.z}, {column.max.x, ceiling, column.max.z}};
            if (Overlaps(s, box)) clear = false;
        }
        if (clear) return h;
    }
    return std::nullopt;
}

// Clears the walkable flag of every cell whose square comes nearer than the agent radius to
// an edge: a side between a floor cell and a floorless one, or between two floors more than
// a step apart. Cells touching an edge always go, so walkable neighbours are always connected.
void Erode(NavGrid& grid, const NavSettings& settings) {
    int w = grid.width(), d = grid.depth();
    float step = settings.stepHeight;
    float reach = settings.agentRadius / grid.cellSize();
    float reach2 = std::max(reach * reach, 1e-6f);
    int span = static_cast<int>(std::ceil(reach)) + 1;
    std::vector<uint8_t> removed(static_cast<size_t>(w) * d, 0);

    auto connected = [&](int ax, int az, int bx, int bz) {
        return grid.HasFloor(ax, az) && grid.HasFloor(bx, bz) &&
               std::fabs(grid.FloorHeight(ax, az) - grid.FloorHeight(bx, bz)) <= step;
    };
    auto isEdge = [&](int ax, int az, int bx, int bz) {
        return (grid.HasFloor(ax, az) || grid.HasFloor(bx, bz)) && !connected(ax, az, bx, bz);
    };
    auto drop = [&](int x, int z) {
        if (grid.InBounds(x, z)) removed[grid.Index(x, z)] = 1;
    };

    // For each edge, the cells whose squares lie `across` whole cells from its line and `along`
    // whole cells beyond its ends.
    // Edges on the line x = e between cells (e - 1, j) and (e, j).
    for (int j = 0; j < d; ++j)
        for (int e = 0; e <= w; ++e) {
            if (!isEdge(e - 1, j, e, j)) continue;
            for (int k = e - 1 - span; k <= e + span; ++k) {
                int across = k < e ? e - 1 - k : k - e;
                for (int l = j - span - 1; l <= j + span + 1; ++l) {
                    int along = std::max(std::abs(l - j) - 1, 0);
                    if (across * across + along * along < reach2) drop(k, l);
                }
            }
        }
    // Edges on the line z = e between cells (i, e - 1) and (i, e).
    for (int e = 0; e <= d; ++e)
        for (int i = 0; i < w; ++i) {
            if (!isEdge(i, e - 1, i, e)) continue;
            for (int l = e - 1 - span; l <= e + span; ++l) {
                int across = l < e ? e - 1 - l : l - e;
                for (int k = i - span - 1; k <= i + span + 1; ++k) {
                    int along = std::max(std::abs(k - i) - 1, 0);
                    if (across * across + along * along < reach2) drop(k, l);
                }
            }
        }
    for (int z = 0; z < d; ++z)
        for (int x = 0; x < w; ++x) grid.SetWalkable(x, z, !removed[grid.Index(x, z)]);
}

}  // namespace

NavGrid BakeGrid(std::span<const NavShape> shapes, const NavSettings& settings) {
    GridFrame f = FrameFor(shapes, settings.cellSize);
    if (f.width == 0) return NavGrid();
    if (f.cellSize != settings.cellSize)
        Log::Error("Navigation: the level is too large for " + std::to_string(settings.cellSize) +
                   " m cells; baked with " + std::to_string(f.cellSize) + " m cells");
    NavGrid grid(f.origin, f.cellSize, f.width, f.depth);
    CellBuckets buckets = Bucket(shapes, f);

    std::vector<Hit> hits;
    std::vector<float> tops;
    for (int z = 0; z < f.depth; ++z)
        for (int x = 0; x < f.width; ++x) {
            int cell = grid.Index(x, z);
            std::span<const int> here(buckets.shapes.data() + buckets.start[cell],
                                      buckets.start[cell + 1] - buckets.start[cell]);
            if (here.empty()) continue;
            Aabb column{
                {f.origin.x + x * f.cellSize, 0.f, f.origin.y + z * f.cellSize},
                {f.origin.x + (x + 1) * f.cellSize, 0.f, f.origin.y + (z + 1) * f.cellSize}};
            if (auto h = CellFloor(shapes, here, column, settings, hits, tops))
                grid.SetFloor(x, z, *h);
        }
    Erode(grid, settings);
    return grid;
}

}  // namespace engine
