/*
 * Gives scene settings their JSON and reflection side and works out fog for a distance. Reflect
 * lists the fields, and the Codec specialisations carry the two enums as names. Current copies the
 * settings in force, and that copy is what FogAmount takes.
 */
#include "engine/render/RenderSettings.h"

#include <cmath>

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/EnumField.h"
#include "engine/render/SceneQuery.h"

namespace engine {

template <>
struct Codec<FogMode> {
    // In enumerator order, 0 to 2; a new mode needs its name here, both counts raised and a case
    // in FogAmount.
    static constexpr std::array<const char*, 3> kNames = {"Linear", "Exponential",
                                                          "ExponentialSquared"};
    using Named = NamedEnumCodec<FogMode, 3>;
    static bool Read(const json& j, FogMode& v, ReadContext& c) {
        return Named::Read(j, v, c, kNames);
    }
    static json Write(const FogMode& v, WriteContext&) { return Named::Write(v, kNames); }
};

template <>
struct Codec<AmbientMode> {
    static constexpr std::array<const char*, 2> kNames = {"Flat", "Hemisphere"};
    using Named = NamedEnumCodec<AmbientMode, 2>;
    static bool Read(const json& j, AmbientMode& v, ReadContext& c) {
        return Named::Read(j, v, c, kNames);
    }
    static json Write(const AmbientMode& v, WriteContext&) { return Named::Write(v, kNames); }
};

void RenderSettings::Reflect(TypeBuilder<RenderSettings>& t) {
    t.Field("ambientLight", &RenderSettings::ambientLight);
    t.Field("ambientMode", &RenderSettings::ambientMode);
    t.Field("ambientGroundColor", &RenderSettings::ambientGroundColor);
    t.Field("exposure", &RenderSettings::exposure).Range(0.f, 16.f);
    t.Field("fog", &RenderSettings::fog);
    t.Field("fogMode", &RenderSettings::fogMode);
    t.Field("fogColor", &RenderSettings::fogColor);
    t.Field("fogDensity", &RenderSettings::fogDensity);
    t.Field("fogStartDistance", &RenderSettings::fogStartDistance);
    t.Field("fogEndDistance", &RenderSettings::fogEndDistance);
}

Environment RenderSettings::Current() {
    std::vector<RenderSettings*> all = FindActiveComponents<RenderSettings>();
    if (all.empty()) return {};
    // Copies just the Environment part, so later changes to the component don't reach the caller.
    // The active scene is searched first, so its settings win over the persistent scene's.
    return static_cast<const Environment&>(*all.front());
}

float RenderSettings::FogAmount(const Environment& env, float distance) {
    if (!env.fog) return 0.f;
    float visible = 1.f;
    switch (env.fogMode) {
        case FogMode::Linear: {
            float span = env.fogEndDistance - env.fogStartDistance;
            // From 0 to 300, a distance of 75 leaves 225 / 300 = 0.75 visible, so 0.25 fog. An
            // empty or reversed span becomes a hard step at the end distance, avoiding a division
            // by zero.
            visible = span > 0.f ? (env.fogEndDistance - distance) / span
                                 : (distance < env.fogEndDistance ? 1.f : 0.f);
            break;
        }
        case FogMode::Exponential:
            visible = std::exp(-env.fogDensity * distance);
            break;
        case FogMode::ExponentialSquared: {
            float d = env.fogDensity * distance;
            visible = std::exp(-d * d);
            break;
        }
    }
    // Linear fog leaves 0..1 outside its span: at 330 of 300 visible is -0.1, clamped to 0, giving
    // full fog.
    return 1.f - math::Clamp01(visible);
}

REGISTER_TYPE(RenderSettings)

}  // namespace engine
