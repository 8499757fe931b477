/*
 * Reads and writes the primitive type by its name in scene files, and computes the renderer's
 * world bounds from the shared mesh.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/EnumField.h"

namespace engine {

template <>
struct Codec<PrimitiveType> {
    using Named = NamedEnumCodec<PrimitiveType, kPrimitiveTypeCount>;
    static bool Read(const json& j, PrimitiveType& v, ReadContext& c) {
        return Named::Read(j, v, c, kPrimitiveNames);
    }
    static json Write(const PrimitiveType& v, WriteContext&) {
        return Named::Write(v, kPrimitiveNames);
    }
};

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) {
    t.Base<Renderer>();
    t.Field("mesh", &MeshRenderer::mesh);
}

void MeshRenderer::WorldBounds(Vec3& min, Vec3& max) const {
    const MeshData& data = PrimitiveMesh(mesh);
    // The result encloses the eight transformed corners, so it can be larger than the mesh: a unit
    // box turned 45 degrees about Y gets bounds about 1.41 wide.
    WorldBox(transform().localToWorldMatrix(), data.boundsMin, data.boundsMax, min, max);
}

REGISTER_TYPE(MeshRenderer)

}  // namespace engine
