// The forward renderer of the 3D scene: for each enabled camera (by depth) it clears to
// the camera's background, draws the opaque mesh renderers, then the see-through ones
// back to front, then lines and particles.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Frustum.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/GlMesh.h"
#include "engine/render/gl/GlShader.h"
#include "engine/render/gl/LitPrograms.h"

namespace engine {
class Camera;
class Light;
class MeshRenderer;
}  // namespace engine

namespace engine::gl {

class SceneRenderer {
public:
    SceneRenderer() = default;
    ~SceneRenderer();
    bool Init(std::string& error);
    // Draws into the bound framebuffer of this size.
    void Draw(int width, int height);

    // Draw calls of the last frame (tests and benchmarks read it).
    int drawCalls() const { return drawCalls_; }

private:
    struct UnlitVertex {
        float x, y, z, u, v;
        uint8_t r, g, b, a;
    };
    struct Surface {
        const MeshRenderer* renderer;
        Vec3 boundsMin, boundsMax;  // world space
        float radius;
        float distance;
        int detail;
    };

    void DrawView(const Camera& camera, int width, int height, const Environment& env,
                  const std::vector<const Light*>& lights);
    void DrawSurface(const Surface& s, const std::vector<const Light*>& lights);
    void DrawRange(const MeshRenderer& r, const std::vector<const Light*>& chosen,
                   const GpuMesh& mesh, uint32_t firstIndex, uint32_t indexCount);
    void DrawLines(const Mat4& viewProjection, const Vec3& eye);
    void DrawParticles(const Mat4& viewProjection, const Mat4& view);
    void FlushUnlit(bool round);
    void PushQuad(const Vec3 corners[4], uint8_t const rgba[4]);

    LitPrograms lit_;
    Shader unlit_;
    std::array<std::unique_ptr<GpuMesh>, kPrimitiveTypeCount * kDetailLevels> meshes_;
    StreamBuffer unlitStream_;
    std::vector<UnlitVertex> unlitVertices_;
    Frustum frustum_{Mat4(1.f)};  // of the view being drawn
    int drawCalls_ = 0;
    bool ready_ = false;
};

}  // namespace engine::gl
