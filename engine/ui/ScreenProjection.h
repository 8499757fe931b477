// Perspective projection between the world and the screen for a camera given by its world
// pose and vertical field of view. Header-only so that the renderer's camera can use it
// without the rest of the UI.
//
// Screen points are pixels from the bottom-left corner, x right and y up; their z is the depth
// along the camera's view direction in world units. A point behind the camera (negative
// depth) lands on the mirrored screen point: nothing hides it.
#pragma once

#include <cmath>

#include "engine/core/Math.h"

namespace engine {

struct CameraView {
    Vec3 position{0.f};
    Quat rotation{1.f, 0.f, 0.f, 0.f};
    float fieldOfView = 60.f;  // vertical, degrees
};

namespace projection_detail {

// Half-extents of the view at depth one.
inline Vec2 HalfExtents(const CameraView& camera, Vec2 screenSize) {
    float tanHalf = std::tan(camera.fieldOfView * 0.5f * math::kDeg2Rad);
    float aspect = screenSize.y > 0.f ? screenSize.x / screenSize.y : 1.f;
    return {tanHalf * aspect, tanHalf};
}

}  // namespace projection_detail

inline Vec3 WorldToScreenPoint(const CameraView& camera, Vec2 screenSize, const Vec3& world) {
    Vec3 local = glm::inverse(camera.rotation) * (world - camera.position);
    // At the camera's own plane the divide has no answer; a hair in front stands in.
    constexpr float kMinDepth = 1e-6f;
    float depth =
        std::fabs(local.z) < kMinDepth ? (local.z < 0.f ? -kMinDepth : kMinDepth) : local.z;
    Vec2 half = projection_detail::HalfExtents(camera, screenSize);
    Vec2 ndc(local.x / (depth * half.x), local.y / (depth * half.y));
    return {(ndc.x + 1.f) * 0.5f * screenSize.x, (ndc.y + 1.f) * 0.5f * screenSize.y, local.z};
}

// The world point at a screen point's pixel position and depth (its z).
inline Vec3 ScreenToWorldPoint(const CameraView& camera, Vec2 screenSize, const Vec3& screen) {
    Vec2 half = projection_detail::HalfExtents(camera, screenSize);
    Vec2 ndc(screen.x / screenSize.x * 2.f - 1.f, screen.y / screenSize.y * 2.f - 1.f);
    Vec3 local(ndc.x * half.x * screen.z, ndc.y * half.y * screen.z, screen.z);
    return camera.position + camera.rotation * local;
}

// The unit direction from the camera through a screen pixel.
inline Vec3 ScreenPointToDirection(const CameraView& camera, Vec2 screenSize, Vec2 pixel) {
    Vec2 half = projection_detail::HalfExtents(camera, screenSize);
    Vec2 ndc(pixel.x / screenSize.x * 2.f - 1.f, pixel.y / screenSize.y * 2.f - 1.f);
    return glm::normalize(camera.rotation * Vec3(ndc.x * half.x, ndc.y * half.y, 1.f));
}

}  // namespace engine
