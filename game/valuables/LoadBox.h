// The counting box shared by the extraction zone and the cart: the valuables whose own
// colliders touch a world-aligned box, each listed once, in the order the query returns.
#pragma once

#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

class ValueableObject;

// `cols` keeps the query's colliders; `listed` is cleared and refilled.
void ListValuablesInBox(const engine::Vec3& center, const engine::Vec3& halfExtents,
                        engine::LayerMask mask, std::vector<engine::Ref<engine::Collider>>& cols,
                        std::vector<engine::Ref<ValueableObject>>& listed);
