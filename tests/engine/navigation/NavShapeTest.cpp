/*
 * Checks the geometry that navigation takes from boxes, spheres and capsules: where a vertical
 * line enters and leaves a shape, whether a shape overlaps an axis-aligned box, and how large its
 * bounds are. The first two tests run tables of named rows, and the row name is traced so that a
 * failure points to its case. Expected values are worked out by hand from the shape's dimensions,
 * with turned shapes included because their extents differ from the sizes given.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/navigation/NavShape.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

Quat Turn(float degrees, Vec3 axis) {
    return math::AngleAxis(degrees, axis);
}

// One vertical line and what it should meet. The y of `at` is the world z coordinate, and bottom,
// top and normal are read only when hits is true, so rows that miss leave them zero.
struct Crossing {
    const char* name;
    NavShape shape;
    Vec2 at;
    bool hits;
    float bottom, top;
    Vec3 normal;
};

// A slab tilted by 30 degrees is thicker when measured vertically: half of 0.2 becomes 0.1 / cos
// 30, about 0.115.
const float kCos30 = std::cos(30.f * math::kDeg2Rad);

}  // namespace

TEST(NavShape, VerticalLinesCrossShapesWhereTheyAre) {
    // The box yawed by 45 degrees has corners at sqrt(2), about 1.41, along x and z, so x = 1.2
    // hits at z = 0 but misses at z = 1.2. On the unit sphere an offset of 0.6 leaves a half-chord
    // of sqrt(1 - 0.36) = 0.8, giving 0.2 to 1.8. Capsule height includes both caps: the lying one
    // of height 3 and radius 0.5 has cap centres at x = 1 and -1, so x = 1.2 is 0.2 past a centre
    // and the half-chord is sqrt(0.25 - 0.04).
    const Crossing rows[] = {
        {"box", NavShape::Box({0, 0, 0}, {2, 2, 2}, true), {0.5f, 0.5f}, true, -1, 1, {0, 1, 0}},
        {"beside box", NavShape::Box({0, 0, 0}, {2, 2, 2}, true), {1.5f, 0}, false, 0, 0, {}},
        {"ramp",
         NavShape::Box({0, 0, 0}, {4, 0.2f, 4}, true, Turn(30, {1, 0, 0})),
         {0, 0},
         true,
         -0.1f / kCos30,
         0.1f / kCos30,
         Turn(30, {1, 0, 0}) * Vec3(0, 1, 0)},
        {"yawed box corner",
         NavShape::Box({0, 0, 0}, {2, 2, 2}, true, Turn(45, {0, 1, 0})),
         {1.2f, 0},
         true,
         -1,
         1,
         {0, 1, 0}},
        {"beside yawed box",
         NavShape::Box({0, 0, 0}, {2, 2, 2}, true, Turn(45, {0, 1, 0})),
         {1.2f, 1.2f},
         false,
         0,
         0,
         {}},
        {"sphere pole", NavShape::Sphere({0, 1, 0}, 1, true), {0, 0}, true, 0, 2, {0, 1, 0}},
        {"sphere side",
         NavShape::Sphere({0, 1, 0}, 1, true),
         {0.6f, 0},
         true,
         0.2f,
         1.8f,
         {0.6f, 0.8f, 0}},
        {"standing capsule",
         NavShape::Capsule({0, 1, 0}, 0.5f, 2, true),
         {0, 0},
         true,
         0,
         2,
         {0, 1, 0}},
        {"standing capsule rim",
         NavShape::Capsule({0, 1, 0}, 0.5f, 2, true),
         {0.3f, 0},
         true,
         0.1f,
         1.9f,
         {0.6f, 0.8f, 0}},
        {"lying capsule body",
         NavShape::Capsule({0, 0.5f, 0}, 0.5f, 3, true, Turn(90, {0, 0, 1})),
         {0.5f, 0},
         true,
         0,
         1,
         {0, 1, 0}},
        {"lying capsule cap",
         NavShape::Capsule({0, 0.5f, 0}, 0.5f, 3, true, Turn(90, {0, 0, 1})),
         {1.2f, 0},
         true,
         0.5f - std::sqrt(0.21f),
         0.5f + std::sqrt(0.21f),
         glm::normalize(Vec3(0.2f, std::sqrt(0.21f), 0))},
        {"beyond lying capsule",
         NavShape::Capsule({0, 0.5f, 0}, 0.5f, 3, true, Turn(90, {0, 0, 1})),
         {1.6f, 0},
         false,
         0,
         0,
         {}},
    };
    for (const Crossing& row : rows) {
        SCOPED_TRACE(row.name);
        auto span = CrossVertical(row.shape, row.at.x, row.at.y);
        ASSERT_EQ(span.has_value(), row.hits);
        // Rows that miss end here, because an empty optional must not be dereferenced.
        if (!span) continue;
        EXPECT_NEAR(span->bottom, row.bottom, 1e-4f);
        EXPECT_NEAR(span->top, row.top, 1e-4f);
        EXPECT_VEC3_NEAR(span->topNormal, row.normal, 1e-4f);
    }
}

TEST(NavShape, OverlapCountsReachingInButNotTouching) {
    struct Row {
        const char* name;
        NavShape shape;
        Aabb box;
        bool overlaps;
    };
    const NavShape cube = NavShape::Box({0, 0, 0}, {2, 2, 2}, false);
    const NavShape diamond = NavShape::Box({0, 0, 0}, {2, 2, 2}, false, Turn(45, {0, 1, 0}));
    const NavShape ball = NavShape::Sphere({0, 0, 0}, 1, false);
    const NavShape pillar = NavShape::Capsule({0, 0, 0}, 0.5f, 2, false);
    // Touching faces do not count, so a box starting at exactly x = 1 misses the cube. The diamond
    // reaches points where |x| + |z| is below 1.41: 1.3 with z near 0 is inside, but 1.3 + 0.5 is
    // not. For the ball the nearest corner decides: (0.6, 0.6) is 0.85 from the centre and (0.75,
    // 0.75) is 1.06.
    const Row rows[] = {
        {"box reaching in", cube, {{0.9f, -0.5f, -0.5f}, {2, 0.5f, 0.5f}}, true},
        {"box touching", cube, {{1, -0.5f, -0.5f}, {2, 0.5f, 0.5f}}, false},
        {"box below", cube, {{-0.5f, 1.01f, -0.5f}, {0.5f, 2, 0.5f}}, false},
        {"turned corner reaching in", diamond, {{1.3f, -0.5f, -0.1f}, {2, 0.5f, 0.1f}}, true},
        {"beside turned face", diamond, {{1.3f, -0.5f, 0.5f}, {2, 0.5f, 1}}, false},
        {"sphere reaching in", ball, {{0.6f, 0.6f, -0.1f}, {2, 2, 0.1f}}, true},
        {"sphere beside corner", ball, {{0.75f, 0.75f, -0.1f}, {2, 2, 0.1f}}, false},
        {"capsule reaching in", pillar, {{0.4f, -0.1f, -0.1f}, {1, 0.1f, 0.1f}}, true},
        {"capsule beside", pillar, {{0.6f, -0.1f, -0.1f}, {1, 0.1f, 0.1f}}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Overlaps(row.shape, row.box), row.overlaps);
    }
}

TEST(NavShape, BoundsEncloseTurnedShapes) {
    // Turning the 2 m box by 45 degrees widens its half-extent in x and z from 1 to sqrt(2) and
    // leaves y alone. The centre at x = 1 shows that the position is added after the turn.
    Aabb b = Bounds(NavShape::Box({1, 0, 0}, {2, 2, 2}, false, Turn(45, {0, 1, 0})));
    EXPECT_VEC3_NEAR(b.min, Vec3(1 - std::sqrt(2.f), -1, -std::sqrt(2.f)), 1e-4f);
    EXPECT_VEC3_NEAR(b.max, Vec3(1 + std::sqrt(2.f), 1, std::sqrt(2.f)), 1e-4f);
    // A quarter turn about z lays the capsule along x, so half its full height, 1.5, becomes the x
    // extent and the radius bounds y and z.
    Aabb c = Bounds(NavShape::Capsule({0, 0, 0}, 0.5f, 3, false, Turn(90, {0, 0, 1})));
    EXPECT_VEC3_NEAR(c.min, Vec3(-1.5f, -0.5f, -0.5f), 1e-4f);
    EXPECT_VEC3_NEAR(c.max, Vec3(1.5f, 0.5f, 0.5f), 1e-4f);
}
