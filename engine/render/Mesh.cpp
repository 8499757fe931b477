/*
 * Generates the vertices, normals and indices of the primitive shapes and keeps one mesh for each
 * type and level of detail. The Make functions feed a Builder, which winds each triangle to match
 * its normals, records parts and measures the bounds at the end. PrimitiveMesh builds the whole
 * table on its first call and afterwards only indexes into it, so its references stay valid while
 * the program runs.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// Segments around the axis of round shapes and rings from pole to pole, by detail level.
constexpr int kSegmentsAt[kDetailLevels] = {24, 14, 8};
// Keep these even: MakeRoundShape splits the shape at ring kRings / 2, which lies on the equator
// only for an even count.
constexpr int kRingsAt[kDetailLevels] = {16, 10, 6};

class Builder {
public:
    uint32_t Vertex(const Vec3& p, const Vec3& n) {
        mesh_.positions.push_back(p);
        mesh_.normals.push_back(n);
        return static_cast<uint32_t>(mesh_.positions.size() - 1);
    }
    // Winds the triangle so that its face normal agrees with its vertex normals.
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        const auto& p = mesh_.positions;
        const auto& n = mesh_.normals;
        Vec3 face = glm::cross(p[b] - p[a], p[c] - p[a]);
        // Swapping two corners reverses the winding, so callers may list corners in either
        // direction as long as the normals point outwards.
        if (glm::dot(face, n[a] + n[b] + n[c]) < 0.f) std::swap(b, c);
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }
    // Quad a-b-c-d, listed around its edge.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        // Split along the diagonal a-c; corners given out of edge order would make the two
        // triangles overlap.
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // Closes an area of the mesh: the indices added since the last part.
    void EndPart(const Vec3& lo, const Vec3& hi) {
        // Parts lie back to back in the index list, so a new one starts where the last ended. A
        // plane part has 4 cells of 6 indices, so the second part starts at 24.
        uint32_t first = mesh_.parts.empty()
                             ? 0u
                             : mesh_.parts.back().firstIndex + mesh_.parts.back().indexCount;
        mesh_.parts.push_back({first, static_cast<uint32_t>(mesh_.indices.size()) - first, lo, hi});
    }
    MeshData Finish() {
        if (!mesh_.positions.empty()) {
            // Starting from a real vertex keeps the box tight even when the mesh does not surround
            // the origin. A mesh without vertices keeps its zero bounds.
            mesh_.boundsMin = mesh_.boundsMax = mesh_.positions[0];
            for (const Vec3& p : mesh_.positions) {
                mesh_.boundsMin = glm::min(mesh_.boundsMin, p);
                mesh_.boundsMax = glm::max(mesh_.boundsMax, p);
            }
        }
        // Moves the mesh out, so the builder is not to be used after this.
        return std::move(mesh_);
    }

private:
    MeshData mesh_;
};

// A flat rectangle centred at `centre`, spanned by the half extents `u` and `v`.
void Face(Builder& b, const Vec3& centre, const Vec3& u, const Vec3& v, const Vec3& normal) {
    // Each face gets four vertices of its own, because corners shared between faces could not
    // carry a separate flat normal for each.
    uint32_t i0 = b.Vertex(centre - u - v, normal);
    uint32_t i1 = b.Vertex(centre + u - v, normal);
    uint32_t i2 = b.Vertex(centre + u + v, normal);
    uint32_t i3 = b.Vertex(centre - u + v, normal);
    b.Quad(i0, i1, i2, i3);
}

MeshData MakeBox() {
    Builder b;
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int a = 0; a < 3; ++a) {
        const Vec3& n = axes[a];
        // The other two axes follow in cyclic order: for Y, `u` is Z and `v` is X. The opposite
        // face reuses them, and Triangle corrects its winding.
        const Vec3& u = axes[(a + 1) % 3];
        const Vec3& v = axes[(a + 2) % 3];
        Face(b, n * 0.5f, u * 0.5f, v * 0.5f, n);
        Face(b, -n * 0.5f, u * 0.5f, v * 0.5f, -n);
    }
    return b.Finish();
}

// A sphere of `radius` whose two hemispheres are pulled `halfHeight` apart along Y
// (0 gives a sphere; more gives a capsule with a straight middle band).
MeshData MakeRoundShape(float radius, float halfHeight, int detail) {
    const int kSegments = kSegmentsAt[detail], kRings = kRingsAt[detail];
    Builder b;
    std::vector<std::vector<uint32_t>> rings;
    auto addRing = [&](int ring, float yOffset) {
        // Runs from 0 at the top pole to pi at the bottom; with 16 rings, ring 8 is the equator.
        float polar = math::kPi * ring / kRings;
        float y = std::cos(polar), r = std::sin(polar);
        std::vector<uint32_t> ids;
        // The last vertex repeats the position of the first, so the quads can close the seam
        // without wrapping the index. 24 segments take 25 vertices.
        for (int s = 0; s <= kSegments; ++s) {
            float az = 2.f * math::kPi * s / kSegments;
            Vec3 n(r * std::cos(az), y, r * std::sin(az));
            // The normal is that of the unit sphere before the offset, so pulling the hemispheres
            // apart does not disturb the shading.
            ids.push_back(b.Vertex(n * radius + Vec3(0.f, yOffset, 0.f), n));
        }
        rings.push_back(std::move(ids));
    };
    for (int i = 0; i <= kRings / 2; ++i) addRing(i, halfHeight);
    // The equator ring is repeated lower down; the band between is the capsule's side.
    if (halfHeight > 0.f) addRing(kRings / 2, -halfHeight);
    // At the finest level a sphere has rings 0 to 16, 17 in all, and a capsule 18. Repeating the
    // equator for a sphere would only add a band of no height.
    for (int i = kRings / 2 + 1; i <= kRings; ++i) addRing(i, -halfHeight);
    for (size_t r = 0; r + 1 < rings.size(); ++r)
        for (int s = 0; s < kSegments; ++s)
            b.Quad(rings[r][s], rings[r][s + 1], rings[r + 1][s + 1], rings[r + 1][s]);
    return b.Finish();
}

MeshData MakeCylinder(int detail) {
    const int kSegments = kSegmentsAt[detail];
    Builder b;
    const float radius = 0.5f, half = 1.f;
    for (int s = 0; s < kSegments; ++s) {
        float a0 = 2.f * math::kPi * s / kSegments, a1 = 2.f * math::kPi * (s + 1) / kSegments;
        Vec3 n0(std::cos(a0), 0.f, std::sin(a0)), n1(std::cos(a1), 0.f, std::sin(a1));
        // The side normals are horizontal and differ at the two edges of a segment, so the side
        // shades as round although it is built from flat quads.
        uint32_t i0 = b.Vertex(n0 * radius + Vec3(0, -half, 0), n0);
        uint32_t i1 = b.Vertex(n1 * radius + Vec3(0, -half, 0), n1);
        uint32_t i2 = b.Vertex(n1 * radius + Vec3(0, half, 0), n1);
        uint32_t i3 = b.Vertex(n0 * radius + Vec3(0, half, 0), n0);
        b.Quad(i0, i1, i2, i3);
    }
    for (float side : {1.f, -1.f}) {
        Vec3 n(0.f, side, 0.f);
        // The caps have their own vertices with normals along the axis; sharing the side's would
        // smear the shading across the rim.
        uint32_t centre = b.Vertex(Vec3(0.f, side * half, 0.f), n);
        for (int s = 0; s < kSegments; ++s) {
            float a0 = 2.f * math::kPi * s / kSegments, a1 = 2.f * math::kPi * (s + 1) / kSegments;
            uint32_t i0 =
                b.Vertex(Vec3(std::cos(a0) * radius, side * half, std::sin(a0) * radius), n);
            uint32_t i1 =
                b.Vertex(Vec3(std::cos(a1) * radius, side * half, std::sin(a1) * radius), n);
            // Both caps go round in the same direction, and Triangle flips the one that would face
            // inwards.
            b.Triangle(centre, i0, i1);
        }
    }
    return b.Finish();
}

MeshData MakePlane() {
    Builder b;
    // A 10 x 10 grid of cells, so that per-vertex work (fog) has vertices to use, indexed
    // in 5 x 5 parts of 2 x 2 cells: a floor scaled up is lit part by part.
    constexpr int kCells = 10, kPartCells = 2;
    const Vec3 up(0.f, 1.f, 0.f);
    auto at = [](int cell) { return -5.f + static_cast<float>(cell) * 10.f / kCells; };
    // Vertices are laid out row by row in x, the order that the index arithmetic below relies on.
    for (int z = 0; z <= kCells; ++z)
        for (int x = 0; x <= kCells; ++x) b.Vertex(Vec3(at(x), 0.f, at(z)), up);
    for (int pz = 0; pz < kCells; pz += kPartCells)
        for (int px = 0; px < kCells; px += kPartCells) {
            // Cells are emitted part by part rather than along whole rows, because a part must be
            // one unbroken run of indices.
            for (int z = pz; z < pz + kPartCells; ++z)
                for (int x = px; x < px + kPartCells; ++x) {
                    // A row holds 11 vertices, so the cell at x 3, z 2 starts at vertex 25; its
                    // other corners are 26, 37 and 36.
                    uint32_t i = static_cast<uint32_t>(z * (kCells + 1) + x);
                    b.Quad(i, i + 1, i + kCells + 2, i + kCells + 1);
                }
            // The first part spans -5 to -3 in both x and z.
            b.EndPart(Vec3(at(px), 0.f, at(pz)),
                      Vec3(at(px + kPartCells), 0.f, at(pz + kPartCells)));
        }
    return b.Finish();
}

MeshData MakeQuad() {
    Builder b;
    Face(b, Vec3(0.f), Vec3(0.5f, 0.f, 0.f), Vec3(0.f, 0.5f, 0.f), Vec3(0.f, 0.f, -1.f));
    return b.Finish();
}

MeshData Make(PrimitiveType type, int detail) {
    switch (type) {
        case PrimitiveType::Box:
            return MakeBox();
        case PrimitiveType::Sphere:
            return MakeRoundShape(0.5f, 0.f, detail);
        case PrimitiveType::Capsule:
            return MakeRoundShape(0.5f, 0.5f, detail);
        case PrimitiveType::Cylinder:
            return MakeCylinder(detail);
        case PrimitiveType::Plane:
            return MakePlane();
        case PrimitiveType::Quad:
            return MakeQuad();
    }
    // Reached only by a value outside the enum.
    return MakeBox();
}

}  // namespace

const MeshData& PrimitiveMesh(PrimitiveType type, int detail) {
    static const std::vector<MeshData> meshes = [] {
        std::vector<MeshData> all;
        // Type is the outer loop and detail the inner one, matching the index formula at the end.
        // Box, plane and quad ignore the detail but still fill three slots each, which keeps that
        // formula regular.
        for (int i = 0; i < kPrimitiveTypeCount; ++i)
            for (int d = 0; d < kDetailLevels; ++d) all.push_back(Make(PrimitiveType(i), d));
        return all;
    }();
    int index = static_cast<int>(type);
    // An unknown type falls back to the box, and the detail is clamped next, so no input reads
    // outside the table.
    if (index < 0 || index >= kPrimitiveTypeCount) index = 0;
    detail = std::clamp(detail, 0, kDetailLevels - 1);
    // A sphere (1) at detail 2 is entry 1 * 3 + 2 = 5.
    return meshes[static_cast<size_t>(index * kDetailLevels + detail)];
}

const char* PrimitiveName(PrimitiveType type) {
    int index = static_cast<int>(type);
    // Falls back to the box as PrimitiveMesh does, so name and mesh agree for an unknown type.
    return index >= 0 && index < kPrimitiveTypeCount ? kPrimitiveNames[static_cast<size_t>(index)]
                                                     : "Box";
}

}  // namespace engine
