// MeshRenderer: draws one primitive mesh with its material at its object's transform.
#pragma once

#include "engine/reflect/TypeFwd.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    PrimitiveType mesh = PrimitiveType::Box;

    static void Reflect(TypeBuilder<MeshRenderer>& t);

    // World-space bounds of the mesh under the object's transform.
    void WorldBounds(Vec3& min, Vec3& max) const;
};

}  // namespace engine
