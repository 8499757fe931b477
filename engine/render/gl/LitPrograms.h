// The lit surface shader in its variants (one per light count, each with and without the
// dissolve cut and with each surface pattern), built on first use, with their uniforms and
// the packing of lights. Colours go to the shader in linear light.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/GlShader.h"

namespace engine {
class Light;
}

namespace engine::gl {

inline constexpr int kMaxLightsPerDraw = 8;
inline constexpr int kPatternCount = 4;

// A designer's colour (as seen on screen) in linear light, where lighting adds up.
Vec3 LinearRgb(const Color& c);

// What selects a shader variant besides the light count.
struct SurfaceKind {
    bool dissolve = false;
    SurfacePattern pattern = SurfacePattern::None;
};

struct LitUniforms {
    GLint model = -1, normalMatrix = -1, viewProjection = -1, color = -1, emission = -1,
          ambient = -1, cameraPos = -1, gloss = -1, cutoff = -1, lightPosition = -1,
          lightDirection = -1, lightColor = -1, lightCone = -1, fogMode = -1, fogColor = -1,
          fogParams = -1, ambientGround = -1, exposure = -1, pattern = -1;
};

class LitPrograms {
public:
    // Builds the variant without lights, which proves the sources compile here.
    bool Init(std::string& error);
    // The camera and the environment of the view about to be drawn; each variant takes
    // them up when it is first used in the view.
    void BeginView(const Mat4& viewProjection, const Vec3& eye, const Environment& env);
    // Binds the variant for these lights (at most kMaxLightsPerDraw) with the lights set;
    // null, with one error line, when that variant does not build.
    const LitUniforms* Use(const std::vector<const Light*>& lights, SurfaceKind kind);

private:
    struct Variant {
        Shader shader;
        LitUniforms u;
        uint64_t view = 0;  // the last view whose uniforms it holds
        std::vector<const Light*> lights;
        bool broken = false;
    };
    Variant* Get(int lightCount, SurfaceKind kind);
    bool Build(Variant& v, int lightCount, SurfaceKind kind, std::string& error);
    void SetLights(Variant& v, const std::vector<const Light*>& lights);

    std::array<std::unique_ptr<Variant>, 2 * kPatternCount*(kMaxLightsPerDraw + 1)> variants_;
    Variant* bound_ = nullptr;
    uint64_t view_ = 0;
    Mat4 viewProjection_{1.f};
    Vec3 eye_{0.f};
    Environment env_;
};

}  // namespace engine::gl
