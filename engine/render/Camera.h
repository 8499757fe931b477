// Camera: a perspective view along its object's forward (+Z) with +Y up and +X to the
// right of the picture. Screen points are pixels from the bottom-left corner of the
// screen; their z is the distance in front of the camera in world units.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/TypeFwd.h"

namespace engine {

class Camera : public Component {
public:
    float fieldOfView = 60.f;  // vertical, degrees
    float nearClipPlane = 0.1f;
    float farClipPlane = 500.f;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.f};
    float depth = 0.f;  // cameras draw in increasing depth; the last one drawn shows

    static void Reflect(TypeBuilder<Camera>& t);

    // The enabled camera on an active object tagged "MainCamera", else the first enabled
    // camera; null when there is none.
    static Camera* main();
    // Enabled cameras on active objects, in drawing order (by depth, then creation).
    static std::vector<Camera*> allCameras();

    // World to GL eye space (which looks down -Z, so Z is flipped).
    Mat4 ViewMatrix() const;
    // GL clip space for a picture `aspect` = width / height.
    Mat4 ProjectionMatrix(float aspect) const;
    // Pixel x, pixel y from the bottom-left, and the depth in front of the camera, on a
    // screen of this size (the UI screen size by default); the UI's projection
    // (engine/ui/ScreenProjection.h). A point behind the camera lands on the mirrored
    // screen point with a negative depth.
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 WorldToScreenPoint(const Vec3& world, const Vec2& screenSize) const;
};

}  // namespace engine
