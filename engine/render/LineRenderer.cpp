/*
 * Registers the line's fields and edits or converts its points, which are stored as given and only
 * moved to world space on request.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void LineRenderer::Reflect(TypeBuilder<LineRenderer>& t) {
    t.Field("positions", &LineRenderer::positions);
    t.Field("width", &LineRenderer::width);
    t.Field("color", &LineRenderer::color);
    t.Field("useWorldSpace", &LineRenderer::useWorldSpace);
}

void LineRenderer::SetPosition(int index, const Vec3& p) {
    if (index < 0) return;
    // Growing fills every new slot with `p`: setting index 3 on a one-point line puts points 1 to
    // 3 at `p`, leaving no stray points at the origin.
    if (index >= positionCount()) positions.resize(static_cast<size_t>(index) + 1, p);
    positions[static_cast<size_t>(index)] = p;
}

std::vector<Vec3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions;
    std::vector<Vec3> out;
    out.reserve(positions.size());
    for (const Vec3& p : positions) out.push_back(transform().TransformPoint(p));
    return out;
}

REGISTER_TYPE(LineRenderer)

}  // namespace engine
