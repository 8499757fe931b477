/*
 * Picks, builds and feeds the lit shader for one draw at a time. BeginView only stores the camera
 * and environment and advances a view number; Use then finds the variant for the light count and
 * surface kind, binds it if needed, and uploads the view uniforms and lights that the variant does
 * not hold yet. GL keeps uniforms per program, so comparing view numbers and light lists avoids
 * repeated uploads. BeginView must come before the first Use of a view, and no other program may
 * be bound between the Use calls of that view, because bound_ would then be out of date.
 */
#include "engine/render/gl/LitPrograms.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/LightModel.h"
#include "engine/render/gl/Shaders.h"

namespace engine::gl {
namespace {

// In metres, used by SetLights to place a directional light as a very distant point. Across a
// scene a few hundred metres wide the direction to that point hardly changes.
constexpr float kDirectionalDistance = 1e6f;

}  // namespace

// Negative channels are cut to 0 first, since squaring would turn them positive. Values above 1
// are kept: 0.5 becomes 0.25, which the shader's square root brings back to 0.5, and 2 becomes 4.
Vec3 LinearRgb(const Color& c) {
    // The inverse of the lit shader's output curve (gamma 2), so a colour lit at full
    // strength shows as the designer wrote it.
    auto linear = [](float v) { return std::max(v, 0.f) * std::max(v, 0.f); };
    return Vec3(linear(c.r), linear(c.g), linear(c.b));
}

bool LitPrograms::Init(std::string& error) {
    // Slot 0 is the one Get computes for no lights, pattern 0 and no dissolve, so the variant
    // built here is reused by later draws.
    auto& plain = variants_[0];
    plain = std::make_unique<Variant>();
    return Build(*plain, 0, SurfaceKind{}, error);
}

bool LitPrograms::Build(Variant& v, int lightCount, SurfaceKind kind, std::string& error) {
    // The #version line must come before everything else in GLSL, so it is added here ahead of the
    // defines, and kLitFragment itself has none. The vertex source is the same for every variant
    // and carries its own.
    std::string fragment = "#version 330 core\n#define LIGHT_COUNT " + std::to_string(lightCount) +
                           "\n#define PATTERN " + std::to_string(static_cast<int>(kind.pattern)) +
                           "\n" + (kind.dissolve ? "#define DISSOLVE 1\n" : "") +
                           shaders::kLitFragment;
    if (!v.shader.Build(shaders::kLitVertex, fragment.c_str(), {{0, "a_position"}, {1, "a_normal"}},
                        error)) {
        // The mark stays in the slot, so Get returns null from then on without compiling or
        // logging again on each draw.
        v.broken = true;
        return false;
    }
    // Some uniforms do not exist in some variants: the light arrays are declared only when
    // LIGHT_COUNT is above 0, and u_pattern is read only when PATTERN is. GL reports -1 for such
    // names and ignores uniform calls on location -1, so callers can set every uniform without
    // asking which variant they have.
    Shader& s = v.shader;
    v.u.model = s.Location("u_model");
    v.u.normalMatrix = s.Location("u_normalMatrix");
    v.u.viewProjection = s.Location("u_viewProjection");
    v.u.color = s.Location("u_color");
    v.u.emission = s.Location("u_emission");
    v.u.ambient = s.Location("u_ambient");
    v.u.cameraPos = s.Location("u_cameraPos");
    v.u.gloss = s.Location("u_gloss");
    v.u.cutoff = s.Location("u_cutoff");
    v.u.lightPosition = s.Location("u_lightPosition");
    v.u.lightDirection = s.Location("u_lightDirection");
    v.u.lightColor = s.Location("u_lightColor");
    v.u.lightCone = s.Location("u_lightCone");
    v.u.fogMode = s.Location("u_fogMode");
    v.u.fogColor = s.Location("u_fogColor");
    v.u.fogParams = s.Location("u_fogParams");
    v.u.ambientGround = s.Location("u_ambientGround");
    v.u.exposure = s.Location("u_exposure");
    v.u.pattern = s.Location("u_pattern");
    return true;
}

LitPrograms::Variant* LitPrograms::Get(int lightCount, SurfaceKind kind) {
    // Clamped because the pattern becomes part of an array index and of the shader source.
    int pattern = std::clamp(static_cast<int>(kind.pattern), 0, kPatternCount - 1);
    kind.pattern = static_cast<SurfacePattern>(pattern);
    // Light count, pattern and dissolve form one mixed-radix index. 8 lights, pattern 3 and
    // dissolve give (8 * 4 + 3) * 2 + 1 = 71, the last of the 72 slots. lightCount must already
    // lie in 0 to kMaxLightsPerDraw, which Use sees to.
    auto& slot = variants_[static_cast<size_t>((lightCount * kPatternCount + pattern) * 2 +
                                               (kind.dissolve ? 1 : 0))];
    if (!slot) {
        slot = std::make_unique<Variant>();
        std::string error;
        if (!Build(*slot, lightCount, kind, error))
            Log::Error("Renderer: the lit shader for " + std::to_string(lightCount) +
                       " lights does not build: " + error);
    }
    return slot->broken ? nullptr : slot.get();
}

void LitPrograms::BeginView(const Mat4& viewProjection, const Vec3& eye, const Environment& env) {
    // The first view gets number 1, while a new variant starts at 0, so a fresh variant always
    // fails the comparison in Use and receives its uniforms.
    ++view_;
    viewProjection_ = viewProjection;
    eye_ = eye;
    env_ = env;
    // Other programs may have been bound since the last view, so the next Use has to bind again.
    bound_ = nullptr;
}

const LitUniforms* LitPrograms::Use(const std::vector<const Light*>& lights, SurfaceKind kind) {
    int count = std::min(static_cast<int>(lights.size()), kMaxLightsPerDraw);
    Variant* v = Get(count, kind);
    if (!v) return nullptr;
    if (bound_ != v) {
        v->shader.Use();
        bound_ = v;
    }
    // The uniforms below belong to the bound program, so this has to follow the binding above.
    if (v->view != view_) {
        const LitUniforms& u = v->u;
        UniformMatrix4fv(u.viewProjection, 1, GL_FALSE, &viewProjection_[0][0]);
        Uniform3fv(u.cameraPos, 1, &eye_.x);
        Vec3 ambient = LinearRgb(env_.ambientLight);
        // Without the hemisphere mode both ends are equal, and the shader's blend by normal gives
        // the same ambient in every direction.
        Vec3 ground = env_.ambientMode == AmbientMode::Hemisphere
                          ? LinearRgb(env_.ambientGroundColor)
                          : ambient;
        Uniform3fv(u.ambient, 1, &ambient.x);
        Uniform3fv(u.ambientGround, 1, &ground.x);
        Uniform1f(u.exposure, env_.exposure);
        // 0 means no fog in the shader, so the enum's values are moved up by one.
        Uniform1i(u.fogMode, env_.fog ? static_cast<int>(env_.fogMode) + 1 : 0);
        Vec3 fogColor = LinearRgb(env_.fogColor);
        Uniform3fv(u.fogColor, 1, &fogColor.x);
        Vec3 fogParams(env_.fogDensity, env_.fogStartDistance, env_.fogEndDistance);
        Uniform3fv(u.fogParams, 1, &fogParams.x);
        v->view = view_;
        // The list holds pointers, and a light may have moved or changed colour since the last
        // view while its pointer stayed the same. Within one view, equal pointers are enough to
        // skip the upload.
        v->lights.clear();
        SetLights(*v, lights);
    } else if (v->lights != lights) {
        SetLights(*v, lights);
    }
    return &v->u;
}

void LitPrograms::SetLights(Variant& v, const std::vector<const Light*>& lights) {
    v.lights = lights;
    // The variant for no lights has no light arrays to fill.
    if (lights.empty()) return;
    // Packed as the shader reads them; see its uniform comments and LightModel.h.
    std::array<Vec4, kMaxLightsPerDraw> position{}, direction{}, color{}, cone{};
    size_t n = std::min(lights.size(), static_cast<size_t>(kMaxLightsPerDraw));
    for (size_t i = 0; i < n; ++i) {
        const Light& l = *lights[i];
        Vec3 forward = math::Normalized(l.transform().forward());
        if (l.type == LightType::Directional) {
            // Far enough back along the beam that its rays are parallel over the view.
            position[i] = Vec4(eye_ - forward * kDirectionalDistance, 1.f);
            // With w at 0 the shader's range term, 1 - distance^2 * w, stays 1, so the huge
            // distance causes no falloff.
            direction[i] = Vec4(forward, 0.f);
        } else {
            position[i] = Vec4(l.transform().position(), 1.f);
            // The shader fades to 0 where distance^2 times this value reaches 1: a range of 10
            // gives 0.01, so light ends at 10 metres. A range of 0 or less avoids the division and
            // gets a value so large that the light reaches practically nothing.
            float inverseRange2 = l.range > 0.f ? 1.f / (l.range * l.range) : 1e12f;
            direction[i] = Vec4(forward, inverseRange2);
        }
        // The fourth component is scaled too, but the shader reads only rgb.
        color[i] = Vec4(LinearRgb(l.color), 1.f) * l.intensity;
        if (l.type == LightType::Spot) {
            float outer = light_model::CosOuter(l.spotAngle);
            float inner = light_model::CosInner(l.spotAngle);
            // The shader computes (cosine - outer) * y clamped to 0..1, so y is one over the width
            // of the soft edge. The lower bound of 1e-4 prevents a division by zero when both
            // cosines meet.
            cone[i] = Vec4(outer, 1.f / std::max(inner - outer, 1e-4f), 0.f, 0.f);
        } else {
            // A cosine is at least -1, so (cosine + 2) * 1 is at least 1 and clamps to full
            // strength.
            cone[i] = Vec4(-2.f, 1.f, 0.f, 0.f);  // no cone: every direction at full strength
        }
    }
    GLsizei count = static_cast<GLsizei>(n);
    Uniform4fv(v.u.lightPosition, count, &position[0].x);
    Uniform4fv(v.u.lightDirection, count, &direction[0].x);
    Uniform4fv(v.u.lightColor, count, &color[0].x);
    Uniform4fv(v.u.lightCone, count, &cone[0].x);
}

}  // namespace engine::gl
