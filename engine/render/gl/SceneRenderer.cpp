/*
 * Turns the active scene components into GL draw calls, one camera after another. Draw gathers the
 * environment and lights once and hands them to DrawView, which culls mesh renderers against the
 * frustum, sorts them into opaque and blended lists and sends each through DrawSurface and
 * DrawRange to the lit programs. Lines and particles follow as camera-facing quads collected in
 * one shared vertex list, which FlushUnlit draws and empties. The order within a view matters: lit
 * draws come before the unlit program is bound, and opaque surfaces fill the depth buffer before
 * anything is blended over them. Init must succeed first, or Draw returns without drawing.
 */
#include "engine/render/gl/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LightSelection.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SceneQuery.h"
#include "engine/render/gl/Shaders.h"

namespace engine::gl {
namespace {

// Maps 0..1 to 0..255, rounding to nearest: 0.5 gives 127.5 and becomes 128. Clamping first keeps
// brighter or negative colours from wrapping around in the narrowing cast.
uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(math::Clamp01(v) * 255.f));
}

// Used by DrawRange for materials that do not set "_Glossiness".
constexpr float kDefaultGloss = 0.5f;

// Surfaces wider than this are drawn part by part (where their mesh has parts), each part
// with the lights that reach it.
constexpr float kPartRadius = 8.f;

// Round meshes lose facets as they shrink on screen, where the facets no longer show.
int DetailFor(float radiusInPixels) {
    // A radius of 100 pixels gives level 0, 50 gives level 1 and 20 gives level 2. The result
    // indexes meshes_, so it must stay below kDetailLevels.
    return radiusInPixels > 90.f ? 0 : radiusInPixels > 30.f ? 1 : 2;
}

}  // namespace

SceneRenderer::~SceneRenderer() = default;

bool SceneRenderer::Init(std::string& error) {
    if (!lit_.Init(error)) return false;
    if (!unlit_.Build(shaders::kUnlitVertex, shaders::kUnlitFragment,
                      {{0, "a_position"}, {1, "a_uv"}, {2, "a_color"}}, error))
        return false;
    // Every primitive at every level is uploaded up front, at index type * kDetailLevels + level.
    // DrawSurface computes the same index, so the two must change together.
    for (int i = 0; i < kPrimitiveTypeCount; ++i)
        for (int d = 0; d < kDetailLevels; ++d)
            meshes_[static_cast<size_t>(i * kDetailLevels + d)] =
                std::make_unique<GpuMesh>(PrimitiveMesh(static_cast<PrimitiveType>(i), d));
    // The attribute numbers and formats must match both UnlitVertex and the locations in
    // kUnlitVertex. Colours are stored as bytes and normalized by GL, so 255 reaches the shader as
    // 1.0.
    unlitStream_.Create(false, [] {
        const GLsizei stride = sizeof(UnlitVertex);
        EnableVertexAttribArray(0);
        VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        EnableVertexAttribArray(1);
        VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(UnlitVertex, u)));
        EnableVertexAttribArray(2);
        VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                            reinterpret_cast<const void*>(offsetof(UnlitVertex, r)));
    });
    // Set last, so a failed Init leaves Draw doing nothing rather than using missing programs or
    // meshes.
    ready_ = true;
    return true;
}

void SceneRenderer::Draw(int width, int height) {
    // Reset before the early return, so a skipped frame reports 0 calls. The count then adds up
    // over all cameras.
    drawCalls_ = 0;
    if (!ready_ || width <= 0 || height <= 0) return;
    Viewport(0, 0, width, height);
    std::vector<Camera*> cameras = Camera::allCameras();
    // With no camera the target is still cleared, to black, so that no old picture remains.
    if (cameras.empty()) {
        ClearColor(0.f, 0.f, 0.f, 1.f);
        Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    Environment env = RenderSettings::Current();
    std::vector<const Light*> lights;
    for (Light* l : FindActiveComponents<Light>()) lights.push_back(l);
    for (const Camera* camera : cameras) DrawView(*camera, width, height, env, lights);
    // Unbinds the last vertex array, so that later buffer or attribute calls elsewhere cannot
    // change it by accident.
    BindVertexArray(0);
}

void SceneRenderer::DrawView(const Camera& camera, int width, int height, const Environment& env,
                             const std::vector<const Light*>& lights) {
    const Color& bg = camera.backgroundColor;
    ClearColor(bg.r, bg.g, bg.b, 1.f);
    // GL's clear respects the depth mask, so with writes off the old depth values would survive
    // the clear below.
    DepthMask(GL_TRUE);
    Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    Mat4 view = camera.ViewMatrix();
    Mat4 viewProjection =
        camera.ProjectionMatrix(static_cast<float>(width) / static_cast<float>(height)) * view;
    Vec3 eye = camera.transform().position();
    // Kept as a member because DrawSurface tests single mesh parts against it later in the same
    // view.
    frustum_ = Frustum(viewProjection);
    // Pixels per metre at one metre away, for choosing levels of detail.
    float pixelsPerMetre =
        0.5f * static_cast<float>(height) / std::tan(0.5f * camera.fieldOfView * math::kDeg2Rad);

    std::vector<Surface> opaque, blended;
    for (const MeshRenderer* r : FindActiveComponents<MeshRenderer>()) {
        Vec3 lo, hi;
        r->WorldBounds(lo, hi);
        Vec3 centre = (lo + hi) * 0.5f;
        // Half the diagonal of the world box, which is the radius of a sphere around it. It serves
        // both the level of detail and the part-by-part decision.
        float radius = glm::length(hi - lo) * 0.5f;
        if (!frustum_.Sees(lo, hi)) continue;
        float distance = math::Distance(centre, eye);
        // At a height of 1080 and a 60 degree field of view there are about 935 pixels per metre,
        // so a radius of 1 metre at 10 metres covers about 94 pixels and gets level 0, and at 20
        // metres about 47 and level 1. The lower bound on distance covers an eye at the very
        // centre.
        float pixels = radius * pixelsPerMetre / std::max(distance, 1e-3f);
        Surface s{r, lo, hi, radius, distance, DetailFor(pixels)};
        (r->sharedMaterial().color.a < 0.999f ? blended : opaque).push_back(s);
    }
    // Near to far, so that the depth test spares the shading of hidden surfaces.
    std::sort(opaque.begin(), opaque.end(),
              [](const Surface& a, const Surface& b) { return a.distance < b.distance; });
    // Blending depends on order, so the farthest goes first. The order is by the centre of each
    // box, per renderer, not per triangle.
    std::sort(blended.begin(), blended.end(),
              [](const Surface& a, const Surface& b) { return a.distance > b.distance; });

    // Has to precede every DrawSurface of this view, since the lit programs take camera and
    // environment from here.
    lit_.BeginView(viewProjection, eye, env);

    Enable(GL_DEPTH_TEST);
    DepthFunc(GL_LEQUAL);
    Enable(GL_CULL_FACE);
    CullFace(GL_BACK);
    Disable(GL_BLEND);
    for (const Surface& s : opaque) DrawSurface(s, lights);

    Enable(GL_BLEND);
    // Alpha has its own source factor of 1, so the target stays opaque: alpha 0.5 over 1 gives 0.5
    // + 1 * 0.5 = 1, where the colour factor would give 0.75.
    BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // The depth test stays on, so opaque surfaces still hide blended ones, but blended ones no
    // longer block what is drawn after them.
    DepthMask(GL_FALSE);
    for (const Surface& s : blended) DrawSurface(s, lights);

    // The quads below are flat and should show from either side. The front-face setting is also
    // whatever the last mesh left behind, so culling could drop them depending on the scene.
    Disable(GL_CULL_FACE);
    DrawLines(viewProjection, eye);
    DrawParticles(viewProjection, view);
    DepthMask(GL_TRUE);
    Disable(GL_BLEND);
}

void SceneRenderer::DrawSurface(const Surface& s, const std::vector<const Light*>& lights) {
    const MeshRenderer& r = *s.renderer;
    const Mat4& model = r.transform().localToWorldMatrix();
    // The world is left-handed on screen (see Camera::ViewMatrix), so outward faces turn
    // clockwise; a mirrored object turns them back.
    FrontFace(glm::determinant(glm::mat3(model)) < 0.f ? GL_CCW : GL_CW);
    const GpuMesh& mesh =
        *meshes_[static_cast<size_t>(static_cast<int>(r.mesh) * kDetailLevels + s.detail)];
    // One bind serves all the parts; DrawRange expects the mesh to be bound already.
    mesh.Bind();
    // The CPU-side data of the same mesh and level as the GPU copy, so its part ranges and index
    // count fit the bound buffers.
    const MeshData& data = PrimitiveMesh(r.mesh, s.detail);
    // Small or undivided meshes take one call, with lights chosen for the whole box. For a large
    // one that choice would share kMaxLightsPerDraw lights over the entire surface, so each part
    // picks its own.
    if (data.parts.empty() || s.radius < kPartRadius) {
        DrawRange(r, SelectLights(lights, s.boundsMin, s.boundsMax, kMaxLightsPerDraw), mesh, 0,
                  static_cast<uint32_t>(data.indices.size()));
        return;
    }
    for (const MeshPart& part : data.parts) {
        Vec3 lo, hi;
        WorldBox(model, part.boundsMin, part.boundsMax, lo, hi);
        // The whole surface passed the frustum test, but single parts of it can still lie outside.
        if (!frustum_.Sees(lo, hi)) continue;
        DrawRange(r, SelectLights(lights, lo, hi, kMaxLightsPerDraw), mesh, part.firstIndex,
                  part.indexCount);
    }
}

void SceneRenderer::DrawRange(const MeshRenderer& r, const std::vector<const Light*>& chosen,
                              const GpuMesh& mesh, uint32_t firstIndex, uint32_t indexCount) {
    const Material& m = r.sharedMaterial();
    // A cutoff above 0 selects the variant with the dissolve cut; other materials keep the variant
    // without discard.
    float cutoff = m.GetFloat("_cutoff");
    const LitUniforms* program = lit_.Use(chosen, SurfaceKind{cutoff > 0.f, m.pattern});
    // The variant did not build, so the range is left out and not counted.
    if (!program) return;
    const LitUniforms& u = *program;
    const Mat4& model = r.transform().localToWorldMatrix();
    // The inverse transpose keeps normals perpendicular to the surface under uneven scaling, where
    // the model matrix itself would tilt them. Their length may change, and the fragment shader
    // normalizes them.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    UniformMatrix4fv(u.model, 1, GL_FALSE, &model[0][0]);
    UniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
    // Alpha is coverage rather than light, so it is passed on without the linear conversion.
    Vec4 color(LinearRgb(m.color), m.color.a);
    Uniform4fv(u.color, 1, &color.x);
    Vec3 emission = LinearRgb(m.emissionColor);
    Uniform3fv(u.emission, 1, &emission.x);
    Uniform2f(u.pattern, m.patternScale, math::Clamp01(m.patternStrength));
    Uniform1f(u.gloss, m.HasProperty("_Glossiness") ? math::Clamp01(m.GetFloat("_Glossiness"))
                                                    : kDefaultGloss);
    Uniform1f(u.cutoff, cutoff);
    mesh.Draw(firstIndex, indexCount);
    ++drawCalls_;
}

// Corners must run around the outline, because the two triangles 0-1-2 and 0-2-3 share the
// diagonal from 0 to 2. The texture coordinates put (0.5, 0.5) at the centre, which the round
// shape in the fragment shader relies on.
void SceneRenderer::PushQuad(const Vec3 corners[4], uint8_t const rgba[4]) {
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i : {0, 1, 2, 0, 2, 3})
        unlitVertices_.push_back({corners[i].x, corners[i].y, corners[i].z, uv[i][0], uv[i][1],
                                  rgba[0], rgba[1], rgba[2], rgba[3]});
}

// Sends all collected quads in one draw call. The caller must have bound unlit_ and set its
// matrix, since the uniform call here acts on the current program. Clearing the list at the end
// keeps lines from being drawn again with the particles.
void SceneRenderer::FlushUnlit(bool round) {
    if (unlitVertices_.empty()) return;
    unlitStream_.Bind();
    unlitStream_.Upload(unlitVertices_.data(), unlitVertices_.size() * sizeof(UnlitVertex));
    Uniform1i(unlit_.Location("u_round"), round ? 1 : 0);
    DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(unlitVertices_.size()));
    ++drawCalls_;
    unlitVertices_.clear();
}

void SceneRenderer::DrawLines(const Mat4& viewProjection, const Vec3& eye) {
    std::vector<LineRenderer*> lines = FindActiveComponents<LineRenderer>();
    if (lines.empty()) return;
    unlit_.Use();
    UniformMatrix4fv(unlit_.Location("u_viewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
    for (const LineRenderer* line : lines) {
        std::vector<Vec3> points = line->WorldPositions();
        const uint8_t rgba[4] = {Byte(line->color.r), Byte(line->color.g), Byte(line->color.b),
                                 Byte(line->color.a)};
        float half = line->width * 0.5f;
        // Each pair of neighbours makes one quad, so 4 points give 3. Writing i + 1 < size rather
        // than i < size - 1 also handles an empty list, where the unsigned subtraction would wrap.
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            Vec3 a = points[i], b = points[i + 1];
            // Widen across the segment as seen from the eye, so the strip faces the camera.
            Vec3 side = glm::cross(b - a, eye - (a + b) * 0.5f);
            // The cross product vanishes when both points coincide or the segment points straight
            // at the eye. There is no sideways direction then, and normalizing would divide by
            // zero.
            if (glm::length(side) < 1e-8f) continue;
            side = glm::normalize(side) * half;
            const Vec3 quad[4] = {a - side, b - side, b + side, a + side};
            PushQuad(quad, rgba);
        }
    }
    FlushUnlit(false);
}

void SceneRenderer::DrawParticles(const Mat4& viewProjection, const Mat4& view) {
    std::vector<ParticleSystem*> systems = FindActiveComponents<ParticleSystem>();
    if (systems.empty()) return;
    unlit_.Use();
    UniformMatrix4fv(unlit_.Location("u_viewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
    // The camera's right and up in world space are the first two rows of the view matrix.
    Vec3 right(view[0][0], view[1][0], view[2][0]);
    // glm indexes a matrix by column first, so view[0][1], view[1][1], view[2][1] reads along the
    // second row.
    Vec3 up(view[0][1], view[1][1], view[2][1]);
    for (const ParticleSystem* ps : systems) {
        for (const Particle& p : ps->particles()) {
            Color c = ps->ColorOf(p);
            const uint8_t rgba[4] = {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
            // The offsets run both ways from the centre, so half the size yields a square whose
            // side is the full size.
            float half = ps->SizeOf(p) * 0.5f;
            Vec3 r = right * half, u = up * half;
            const Vec3 quad[4] = {p.position - r - u, p.position + r - u, p.position + r + u,
                                  p.position - r + u};
            PushQuad(quad, rgba);
        }
    }
    // Particles of all systems share this one call and are blended in the order they were added,
    // without sorting by distance.
    FlushUnlit(true);
}

}  // namespace engine::gl
