// Primitive meshes (box, sphere, capsule, cylinder, plane, quad) as CPU data, generated
// once and shared. Sizes: box 1 x 1 x 1, sphere diameter 1, capsule and cylinder 2 high
// and 1 wide, plane 10 x 10 facing up, quad 1 x 1 facing -Z (towards a camera behind it).
// Triangles are wound so that cross(b - a, c - a) points out of the surface.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class PrimitiveType { Box = 0, Sphere = 1, Capsule = 2, Cylinder = 3, Plane = 4, Quad = 5 };
inline constexpr int kPrimitiveTypeCount = 6;
// By PrimitiveType value, as scene files name them.
inline constexpr std::array<const char*, kPrimitiveTypeCount> kPrimitiveNames = {
    "Box", "Sphere", "Capsule", "Cylinder", "Plane", "Quad"};

// A run of a mesh's indices covering one area of it, so that a large surface can be drawn
// area by area, each with the lights that reach it.
struct MeshPart {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    Vec3 boundsMin{0.f};
    Vec3 boundsMax{0.f};
};

struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<uint32_t> indices;
    Vec3 boundsMin{0.f};
    Vec3 boundsMax{0.f};
    std::vector<MeshPart> parts;  // empty: the mesh is drawn whole
};

// Round shapes come in levels of detail for objects small on screen: 0 is the finest.
inline constexpr int kDetailLevels = 3;

// The shared mesh of a primitive at a level of detail; built on first use.
const MeshData& PrimitiveMesh(PrimitiveType type, int detail = 0);
const char* PrimitiveName(PrimitiveType type);

// The world box around a local box (a mesh's or a part's bounds) under a transform.
inline void WorldBox(const Mat4& m, const Vec3& lo, const Vec3& hi, Vec3& outMin, Vec3& outMax) {
    outMin = Vec3(1e30f);
    outMax = Vec3(-1e30f);
    for (int i = 0; i < 8; ++i) {
        Vec3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        Vec3 w = Vec3(m * Vec4(corner, 1.f));
        outMin = glm::min(outMin, w);
        outMax = glm::max(outMax, w);
    }
}

}  // namespace engine
