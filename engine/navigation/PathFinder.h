// A* over the 8-connected walkable cells of a grid, with the octile distance as heuristic.
// A diagonal step needs both cells beside it walkable, so paths never cut a blocked corner.
//
// The search jumps: from each cell it expands, it runs straight or diagonally over open floor
// until a cell where the shortest paths can bend (jump point search). That finds the same
// shortest chains as cell-by-cell A* while putting far fewer cells on the open list.
// The finder keeps its scratch arrays between searches: keep one and reuse it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/navigation/NavGrid.h"

namespace engine {

class PathFinder {
public:
    // The cells from `start` to `goal`, both included, each a step from the last. False,
    // with `out` empty, when either cell is not walkable or no path joins them.
    bool FindCells(const NavGrid& grid, CellCoord start, CellCoord goal,
                   std::vector<CellCoord>& out);
    // Prepares the scratch arrays for a grid ahead of its first search.
    void Reserve(const NavGrid& grid);
    // Cells the last search took off the open list.
    int lastExpanded() const { return expanded_; }

private:
    struct Open {
        int32_t f;
        int32_t g;
        int32_t cell;
    };
    void Prepare(const NavGrid& grid);
    void Push(int32_t cell, int32_t parent, int32_t g);
    void Expand(int32_t cell);
    bool JumpStraight(int32_t from, int32_t step, int32_t& out) const;
    bool JumpDiagonal(int32_t from, int dx, int dz, int32_t& out) const;
    CellCoord Coord(int32_t cell) const { return {cell % stride_ - 1, cell / stride_ - 1}; }

    // Cells are numbered on the grid with a blocked border one cell wide around it, so the
    // inner loops need no bounds tests.
    std::vector<uint8_t> walkable_;
    uint64_t mapRevision_ = 0;
    int32_t stride_ = 0;
    int32_t goal_ = -1;
    CellCoord goalCoord_;

    std::vector<int32_t> g_;
    std::vector<int32_t> parent_;
    std::vector<uint32_t> seen_;    // search number for which g_ and parent_ hold
    std::vector<uint32_t> closed_;  // search number in which the cell was expanded
    std::vector<Open> open_;
    uint32_t search_ = 0;
    int expanded_ = 0;
};

}  // namespace engine
