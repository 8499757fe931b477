#include "engine/render/MeshRenderer.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/EnumField.h"

namespace engine {

template <>
struct Codec<PrimitiveType> {
    static constexpr std::array<const char*, kPrimitiveTypeCount> kNames = {
        "Box", "Sphere", "Capsule", "Cylinder", "Plane", "Quad"};
    using Named = NamedEnumCodec<PrimitiveType, kPrimitiveTypeCount>;
    static bool Read(const json& j, PrimitiveType& v, ReadContext& c) {
        return Named::Read(j, v, c, kNames);
    }
    static json Write(const PrimitiveType& v, WriteContext&) { return Named::Write(v, kNames); }
};

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) {
    t.Base<Renderer>();
    t.Field("mesh", &MeshRenderer::mesh);
}

void MeshRenderer::WorldBounds(Vec3& min, Vec3& max) const {
    const MeshData& data = PrimitiveMesh(mesh);
    const Mat4& m = transform().localToWorldMatrix();
    min = Vec3(1e30f);
    max = Vec3(-1e30f);
    for (int i = 0; i < 8; ++i) {
        Vec3 corner((i & 1) ? data.boundsMax.x : data.boundsMin.x,
                    (i & 2) ? data.boundsMax.y : data.boundsMin.y,
                    (i & 4) ? data.boundsMax.z : data.boundsMin.z);
        Vec3 w = Vec3(m * Vec4(corner, 1.f));
        min = glm::min(min, w);
        max = glm::max(max, w);
    }
}

REGISTER_TYPE(MeshRenderer)

}  // namespace engine
