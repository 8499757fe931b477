// The solids of a scene that navigation bakes from: the enabled, non-trigger colliders of
// active objects that nothing moves, that is with no rigidbody on their object or above it
// (or a kinematic one) and no agent or character controller there either. Colliders on
// walkable layers are floor; colliders on passable layers are left out; all others only
// obstruct.
#pragma once

#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/navigation/NavShape.h"

namespace engine {

class Scene;

std::vector<NavShape> CollectStaticShapes(const Scene& scene, LayerMask walkableLayers,
                                          LayerMask passableLayers = {});

}  // namespace engine
