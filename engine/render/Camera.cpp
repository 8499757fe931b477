/*
 * Picks the cameras to draw with and turns a camera's transform and lens fields into GL matrices
 * and screen points. The matrices and WorldToScreenPoint are computed separately, so a change to
 * the projection has to be made in both.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/SceneQuery.h"
#include "engine/ui/ScreenProjection.h"

namespace engine {

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.Field("fieldOfView", &Camera::fieldOfView).Range(1.f, 179.f);
    t.Field("nearClipPlane", &Camera::nearClipPlane);
    t.Field("farClipPlane", &Camera::farClipPlane);
    t.Field("backgroundColor", &Camera::backgroundColor);
    t.Field("depth", &Camera::depth);
}

Camera* Camera::main() {
    std::vector<Camera*> cameras = FindActiveComponents<Camera>();
    for (Camera* c : cameras)
        if (c->gameObject().CompareTag("MainCamera")) return c;
    return cameras.empty() ? nullptr : cameras.front();
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras = FindActiveComponents<Camera>();
    // The stable sort keeps cameras of equal depth in the order FindActiveComponents returned
    // them.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

Mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    // The object's scale is left out, so scaling a camera does not distort its picture.
    Mat4 cameraToWorld = glm::translate(Mat4(1.f), t.position()) * glm::mat4_cast(t.rotation());
    // The flip comes after the inverse: a point 5 units in front of the camera ends at z = -5.
    return glm::scale(Mat4(1.f), Vec3(1.f, 1.f, -1.f)) * glm::inverse(cameraToWorld);
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    // The clamps keep the perspective division finite for a near plane of zero, a far plane not
    // beyond the near one, or a zero aspect.
    float nearPlane = std::max(nearClipPlane, 1e-4f);
    float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    return glm::perspective(fieldOfView * math::kDeg2Rad, std::max(aspect, 1e-4f), nearPlane,
                            farPlane);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    return WorldToScreenPoint(
        world, Vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())));
}

// Uses only position, rotation and field of view; the clip planes play no part.
Vec3 Camera::WorldToScreenPoint(const Vec3& world, const Vec2& screenSize) const {
    // The UI's projection, so labels placed on screen and the drawn picture agree.
    CameraView view{transform().position(), transform().rotation(), fieldOfView};
    return engine::WorldToScreenPoint(view, screenSize, world);
}

REGISTER_TYPE(Camera)

}  // namespace engine
