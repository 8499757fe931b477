// Light: a directional, point or spot light. Directional and spot lights shine along
// their object's forward (+Z); point and spot lights reach `range` metres; a spot's
// cone is `spotAngle` degrees wide in full.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/TypeFwd.h"

namespace engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };

class Light : public Component {
public:
    LightType type = LightType::Point;  // "lightType" in scene files
    Color color{1.f, 1.f, 1.f, 1.f};
    float intensity = 1.f;
    float range = 10.f;
    float spotAngle = 30.f;

    static void Reflect(TypeBuilder<Light>& t);

    // The light's colour times its intensity reaching a point (0 outside its reach),
    // ignoring the surface's orientation. The shader does the same per pixel.
    Vec3 IlluminationAt(const Vec3& worldPoint) const;
};

}  // namespace engine
