/*
 * Describes Light to the reflection system and computes how much of a light reaches a point, using
 * the falloff rules in light_model.
 */
#include "engine/render/Light.h"

#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/EnumField.h"
#include "engine/render/LightModel.h"

namespace engine {

template <>
struct Codec<LightType> {
    // Listed in the order of the enum's values: Spot 0, Directional 1, Point 2.
    static constexpr std::array<const char*, 3> kNames = {"Spot", "Directional", "Point"};
    using Named = NamedEnumCodec<LightType, 3>;
    static bool Read(const json& j, LightType& v, ReadContext& c) {
        return Named::Read(j, v, c, kNames);
    }
    static json Write(const LightType& v, WriteContext&) { return Named::Write(v, kNames); }
};

void Light::Reflect(TypeBuilder<Light>& t) {
    // "type" names the component itself in scene files.
    t.Field("lightType", &Light::type);
    t.Field("color", &Light::color);
    t.Field("intensity", &Light::intensity).Range(0.f, 8.f);
    t.Field("range", &Light::range);
    t.Field("spotAngle", &Light::spotAngle).Range(1.f, 179.f);
}

Vec3 Light::IlluminationAt(const Vec3& worldPoint) const {
    Vec3 radiance = Vec3(color.r, color.g, color.b) * intensity;
    // Directional lights return before position and range come into play, so distance never
    // weakens them.
    if (type == LightType::Directional) return radiance;
    Vec3 toPoint = worldPoint - transform().position();
    float distance = math::Magnitude(toPoint);
    // With a range of 10, a point 5 away gets (1 - 25/100) squared, about 0.56.
    float falloff = light_model::RangeFalloff(distance, range);
    if (type == LightType::Spot) {
        // A point exactly at the light has no direction to normalise, so it counts as on the axis
        // instead of dividing by zero.
        float cosAngle = distance > 0.f ? glm::dot(toPoint / distance, transform().forward()) : 1.f;
        falloff *= light_model::SpotFactor(cosAngle, spotAngle);
    }
    return radiance * falloff;
}

REGISTER_TYPE(Light)

}  // namespace engine
