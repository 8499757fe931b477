// A planned path and a point found on walkable ground.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class NavPathStatus {
    Complete,  // reaches the (snapped) target
    Invalid,   // no path: an end is off walkable ground or the target cannot be reached
};

struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    // Start, each turn, end; on the floor. Empty when invalid.
    std::vector<Vec3> corners;

    bool valid() const { return status == NavPathStatus::Complete; }
    // Sum of the straight legs, in metres.
    float Length() const;
};

struct NavHit {
    Vec3 position{0.f};    // on the floor of a walkable cell
    float distance = 0.f;  // from the point asked about (3-D)
};

}  // namespace engine
