// RenderSettings: a scene's ambient light and fog, set by a RenderSettings component in
// the scene. Without one the defaults below apply.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/TypeFwd.h"

namespace engine {

enum class FogMode { Linear = 0, Exponential = 1, ExponentialSquared = 2 };
// Flat: one ambient colour from everywhere. Hemisphere: `ambientLight` from above,
// `ambientGroundColor` from below, blended by how much a surface faces up.
enum class AmbientMode { Flat = 0, Hemisphere = 1 };

struct Environment {
    Color ambientLight{0.21f, 0.23f, 0.26f, 1.f};
    AmbientMode ambientMode = AmbientMode::Flat;
    Color ambientGroundColor{0.1f, 0.1f, 0.1f, 1.f};
    float exposure = 1.f;  // scales all light before the tone curve
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.f};
    float fogDensity = 0.01f;      // exponential modes
    float fogStartDistance = 0.f;  // linear mode
    float fogEndDistance = 300.f;  // linear mode
};

// The component holds the scene's Environment itself, so the two never drift apart.
class RenderSettings : public Component, public Environment {
public:
    static void Reflect(TypeBuilder<RenderSettings>& t);

    // The settings of the first enabled RenderSettings on an active object, else defaults.
    static Environment Current();
    // How much of the fog colour covers a surface this far from the camera (0..1).
    static float FogAmount(const Environment& env, float distance);
};

}  // namespace engine
