/*
 * Adds the straight 3-D distances between neighbouring corners; fewer than two corners give zero.
 */
#include "engine/navigation/NavPath.h"

namespace engine {

float NavPath::Length() const {
    float length = 0.f;
    for (size_t i = 1; i < corners.size(); ++i)
        length += math::Distance(corners[i - 1], corners[i]);
    return length;
}

}  // namespace engine
