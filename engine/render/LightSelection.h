// Which lights shade an object: a forward renderer takes a few per draw.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Light;

// Up to `maxLights` lights that may reach a world-space box around an object, strongest
// first: directional lights always, point and spot lights only when their range reaches it.
std::vector<const Light*> SelectLights(const std::vector<const Light*>& lights, const Vec3& boxMin,
                                       const Vec3& boxMax, int maxLights);

}  // namespace engine
