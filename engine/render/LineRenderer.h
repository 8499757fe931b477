// LineRenderer: a flat, camera-facing strip through its points, `width` wide, in one
// colour. Points are in world space, or in the object's space when `useWorldSpace` is off.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/TypeFwd.h"

namespace engine {

class LineRenderer : public Component {
public:
    std::vector<Vec3> positions;
    float width = 0.1f;
    Color color{1.f, 1.f, 1.f, 1.f};
    bool useWorldSpace = true;

    static void Reflect(TypeBuilder<LineRenderer>& t);

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPosition(int index, const Vec3& p);
    void SetPositions(std::vector<Vec3> points) { positions = std::move(points); }
    // The points in world space.
    std::vector<Vec3> WorldPositions() const;
};

}  // namespace engine
