// The view volume of a camera as six planes, for skipping what it cannot see.
#pragma once

#include <array>

#include "engine/core/Math.h"

namespace engine {

struct Frustum {
    // Planes (xyz the inward normal, w the offset) of a view-projection matrix.
    std::array<Vec4, 6> planes;

    explicit Frustum(const Mat4& viewProjection) {
        Mat4 t = glm::transpose(viewProjection);
        planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
        for (Vec4& p : planes) p /= std::max(glm::length(Vec3(p)), 1e-12f);
    }
    // False only when the box is wholly outside one of the planes.
    bool Sees(const Vec3& boxMin, const Vec3& boxMax) const {
        for (const Vec4& p : planes) {
            // The box corner furthest along the plane's normal.
            Vec3 far(p.x >= 0.f ? boxMax.x : boxMin.x, p.y >= 0.f ? boxMax.y : boxMin.y,
                     p.z >= 0.f ? boxMax.z : boxMin.z);
            if (glm::dot(Vec3(p), far) + p.w < 0.f) return false;
        }
        return true;
    }
};

}  // namespace engine
