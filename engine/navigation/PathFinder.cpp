/*
 * Searches a bordered copy of the grid, in which cell (x, z) has the index (z + 1) * stride + x +
 * 1. FindCells turns down hopeless pairs, has Prepare refresh the copy and open a new search
 * number, then pops and expands cells until the goal comes off the heap. The jump functions choose
 * the successors and Push records them. Parents link only jump points, so the cells between are
 * filled in last. The scratch arrays are members, so one finder runs one search at a time.
 */
#include "engine/navigation/PathFinder.h"

#include <algorithm>
#include <cstdlib>

namespace engine {
namespace {

// Step costs in hundredths of a cell: whole numbers keep ties exact.
constexpr int32_t kStraight = 100;
constexpr int32_t kDiagonal = 141;

// Counts min(dx, dz) diagonal steps and the rest straight: dx = 3, dz = 1 gives 400 - 59 = 341,
// two straight steps and one diagonal. Between the two ends of one jump this is the exact cost,
// which Expand relies on.
int32_t Octile(CellCoord a, CellCoord b) {
    int dx = std::abs(a.x - b.x), dz = std::abs(a.z - b.z);
    return kStraight * (dx + dz) + (kDiagonal - 2 * kStraight) * std::min(dx, dz);
}

// Heap order: lowest f first; among equals the one nearest the goal (highest g).
template <class T>
bool Worse(const T& a, const T& b) {
    // The standard heap functions put the greatest element on top, so "less" has to mean "worse"
    // here.
    return a.f != b.f ? a.f > b.f : a.g < b.g;
}

int Sign(int v) {
    return (v > 0) - (v < 0);
}

}  // namespace

// Also opens a new search number, so lastExpanded reads 0 afterwards.
void PathFinder::Reserve(const NavGrid& grid) {
    Prepare(grid);
}

void PathFinder::Prepare(const NavGrid& grid) {
    const int32_t stride = grid.width() + 2;
    const size_t cells = static_cast<size_t>(stride) * (grid.depth() + 2);
    if (mapRevision_ != grid.revision() || stride_ != stride || walkable_.size() != cells) {
        stride_ = stride;
        // Zeroing first leaves the outer ring blocked, since the loop below writes only the inner
        // cells; that ring is what ends a run at the grid's edge.
        walkable_.assign(cells, 0);
        for (int z = 0; z < grid.depth(); ++z)
            for (int x = 0; x < grid.width(); ++x)
                walkable_[(z + 1) * stride + x + 1] = grid.WalkableAt(grid.Index(x, z));
        mapRevision_ = grid.revision();
    }
    if (g_.size() != cells) {
        g_.assign(cells, 0);
        parent_.assign(cells, -1);
        seen_.assign(cells, 0);
        closed_.assign(cells, 0);
        search_ = 0;
    }
    // A new number makes the stamps of earlier searches stale at once, without clearing the
    // arrays.
    if (++search_ == 0) {  // wrapped: old stamps could match again
        std::fill(seen_.begin(), seen_.end(), 0);
        std::fill(closed_.begin(), closed_.end(), 0);
        search_ = 1;
    }
    open_.clear();
    expanded_ = 0;
}

// Runs along a row or column until the goal, a wall, or a cell beside which a side opens up
// that could not be reached more cheaply without passing through it.
bool PathFinder::JumpStraight(int32_t from, int32_t step, int32_t& out) const {
    const uint8_t* map = walkable_.data();
    const int32_t side = (step == 1 || step == -1) ? stride_ : 1;
    for (int32_t p = from + step;; p += step) {
        if (!map[p]) return false;
        // A side opens where the cell beside p is walkable but the one beside the previous cell is
        // not. The turn is made at p, past the wall, because a diagonal step from the previous
        // cell would cut its corner.
        if (p == goal_ || (map[p + side] && !map[p - step + side]) ||
            (map[p - side] && !map[p - step - side])) {
            out = p;
            return true;
        }
    }
}

// Runs diagonally until the goal, a blocked step, or a cell from which a straight run finds
// something.
bool PathFinder::JumpDiagonal(int32_t from, int dx, int dz, int32_t& out) const {
    const uint8_t* map = walkable_.data();
    const int32_t stepZ = dz * stride_, step = dx + stepZ;
    int32_t found;
    for (int32_t p = from;; p += step) {
        // Both neighbours must be open as well as the target, or the step would cut a corner.
        if (!map[p + dx] || !map[p + stepZ] || !map[p + step]) return false;
        int32_t next = p + step;
        if (next == goal_ || JumpStraight(next, dx, found) || JumpStraight(next, stepZ, found)) {
            out = next;
            return true;
        }
    }
}

void PathFinder::Push(int32_t cell, int32_t parent, int32_t g) {
    if (closed_[cell] == search_) return;
    // A cheaper route leaves the older, dearer heap entry in place; FindCells drops it when its g
    // no longer matches.
    if (seen_[cell] == search_ && g_[cell] <= g) return;
    seen_[cell] = search_;
    g_[cell] = g;
    parent_[cell] = parent;
    open_.push_back({g + Octile(Coord(cell), goalCoord_), g, cell});
    std::push_heap(open_.begin(), open_.end(), Worse<Open>);
}

void PathFinder::Expand(int32_t cell) {
    const uint8_t* map = walkable_.data();
    const CellCoord at = Coord(cell);
    struct Dir {
        int dx, dz;
    };
    Dir dirs[8];
    int count = 0;
    if (parent_[cell] < 0) {
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx)
                if (dx != 0 || dz != 0) dirs[count++] = {dx, dz};
    } else {
        // Only the directions a shortest path through this cell can go on in.
        CellCoord from = Coord(parent_[cell]);
        int dx = Sign(at.x - from.x), dz = Sign(at.z - from.z);
        if (dx != 0 && dz != 0) {
            dirs[count++] = {dx, 0};
            dirs[count++] = {0, dz};
            dirs[count++] = {dx, dz};
        } else if (dx != 0) {
            dirs[count++] = {dx, 0};
            // Moving with dx = 1 into (5, 5), a blocked (4, 6) beside an open (5, 6) adds the
            // directions (0, 1) and (1, 1), the same test that made JumpStraight stop here.
            for (int s : {-1, 1})
                if (map[cell + s * stride_] && !map[cell - dx + s * stride_]) {
                    dirs[count++] = {0, s};
                    dirs[count++] = {dx, s};
                }
        } else {
            dirs[count++] = {0, dz};
            for (int s : {-1, 1})
                if (map[cell + s] && !map[cell + s - dz * stride_]) {
                    dirs[count++] = {s, 0};
                    dirs[count++] = {s, dz};
                }
        }
    }
    const int32_t g = g_[cell];
    for (int i = 0; i < count; ++i) {
        const auto [dx, dz] = dirs[i];
        int32_t next;
        bool found = dx != 0 && dz != 0 ? JumpDiagonal(cell, dx, dz, next)
                                        : JumpStraight(cell, dx + dz * stride_, next);
        if (found) Push(next, cell, g + Octile(at, Coord(next)));
    }
}

bool PathFinder::FindCells(const NavGrid& grid, CellCoord start, CellCoord goal,
                           std::vector<CellCoord>& out) {
    out.clear();
    if (!grid.IsWalkable(start) || !grid.IsWalkable(goal)) return false;
    int region = grid.RegionOf(start);
    // Different regions settle the answer without a search; a start region of 0 skips this test.
    if (region != 0 && region != grid.RegionOf(goal)) return false;
    Prepare(grid);
    // Needs the stride set by Prepare, and must come before the first Push, whose heuristic reads
    // goalCoord_.
    goal_ = (goal.z + 1) * stride_ + goal.x + 1;
    goalCoord_ = goal;
    Push((start.z + 1) * stride_ + start.x + 1, -1, 0);

    bool found = false;
    while (!open_.empty()) {
        std::pop_heap(open_.begin(), open_.end(), Worse<Open>);
        Open node = open_.back();
        open_.pop_back();
        if (closed_[node.cell] == search_ || node.g != g_[node.cell]) continue;  // stale entry
        closed_[node.cell] = search_;
        ++expanded_;
        // The goal is tested when popped, not when pushed, as a cheaper way to it may still be
        // open until then.
        if (node.cell == goal_) {
            found = true;
            break;
        }
        Expand(node.cell);
    }
    if (!found) return false;

    // Jump points back to the start, with the straight or diagonal runs between them filled in.
    for (int32_t c = goal_; c != -1; c = parent_[c]) {
        CellCoord at = Coord(c);
        out.push_back(at);
        if (parent_[c] < 0) break;
        CellCoord to = Coord(parent_[c]);
        int dx = Sign(to.x - at.x), dz = Sign(to.z - at.z);
        // Ends only because each link is purely straight or diagonal: from (5, 5) to the parent
        // (2, 2) it adds (4, 4) and (3, 3), and the next round adds the parent.
        for (CellCoord k{at.x + dx, at.z + dz}; !(k == to); k = {k.x + dx, k.z + dz})
            out.push_back(k);
    }
    std::reverse(out.begin(), out.end());
    return true;
}

}  // namespace engine
