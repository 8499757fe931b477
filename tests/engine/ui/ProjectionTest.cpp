/*
 * Checks the mapping between world points and screen pixels for a camera given as position,
 * rotation and vertical field of view in degrees. The screen result carries pixels in x and y and
 * signed depth along the view axis in z; that depth is what lets ScreenToWorldPoint undo the
 * projection. The camera looks along +z when unrotated, and pixels count from the bottom left.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/ScreenProjection.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

const Vec2 kScreen(1920.f, 1080.f);
const float kTan30 = std::tan(30.f * math::kDeg2Rad);

CameraView At(Vec3 position, Vec3 euler = Vec3(0.f), float fov = 60.f) {
    return {position, math::FromEuler(euler), fov};
}

}  // namespace

TEST(WorldToScreen, ProjectsPointsInFrontAndMirrorsPointsBehind) {
    struct Row {
        const char* what;
        CameraView camera;
        Vec3 world;
        Vec3 screen;
    };
    // At depth 10 a 60 degree view reaches 10 * tan 30, about 5.77, above the axis; the 16:9
    // aspect widens that to about 10.26 at the right edge.
    const float edgeX = 10.f * kTan30 * (16.f / 9.f);
    // Dividing by the signed depth is what mirrors points behind the camera: half an edge to the
    // right at depth -10 becomes -0.5, so x is 960 - 480 = 480.
    const Row rows[] = {
        {"straight ahead", At(Vec3(0.f)), {0.f, 0.f, 10.f}, {960.f, 540.f, 10.f}},
        {"top edge", At(Vec3(0.f)), {0.f, 10.f * kTan30, 10.f}, {960.f, 1080.f, 10.f}},
        {"right edge", At(Vec3(0.f)), {edgeX, 0.f, 10.f}, {1920.f, 540.f, 10.f}},
        {"half way to the left bottom corner",
         At(Vec3(0.f)),
         {-edgeX / 2.f, -5.f * kTan30, 10.f},
         {480.f, 270.f, 10.f}},
        {"depth follows the view axis",
         At(Vec3(0.f, 1.f, -2.f)),
         {0.f, 1.f, 3.f},
         {960.f, 540.f, 5.f}},
        {"camera turned right",
         At(Vec3(0.f), {0.f, 90.f, 0.f}),
         {10.f, 0.f, 0.f},
         {960.f, 540.f, 10.f}},
        {"camera looking down",
         At(Vec3(0.f, 10.f, 0.f), {90.f, 0.f, 0.f}),
         {0.f, 0.f, 0.f},
         {960.f, 540.f, 10.f}},
        {"behind: mirrored through the centre",
         At(Vec3(0.f)),
         {edgeX / 2.f, 5.f * kTan30, -10.f},
         {480.f, 270.f, -10.f}},
        {"behind on the axis: centre, negative depth",
         At(Vec3(0.f)),
         {0.f, 0.f, -4.f},
         {960.f, 540.f, -4.f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_VEC3_NEAR(WorldToScreenPoint(row.camera, kScreen, row.world), row.screen, 1e-2f);
    }
}

TEST(WorldToScreen, AWiderFieldOfViewShrinksTheImage) {
    Vec3 narrow = WorldToScreenPoint(At(Vec3(0.f), Vec3(0.f), 40.f), kScreen, {1.f, 1.f, 10.f});
    Vec3 wide = WorldToScreenPoint(At(Vec3(0.f), Vec3(0.f), 90.f), kScreen, {1.f, 1.f, 10.f});
    EXPECT_GT(narrow.x - 960.f, wide.x - 960.f);
    EXPECT_NEAR(wide.y, 540.f + 540.f * 0.1f, 1e-2f);  // tan 45 = 1
}

TEST(WorldToScreen, APointOnTheCameraPlaneStaysFinite) {
    Vec3 p = WorldToScreenPoint(At(Vec3(0.f)), kScreen, {1.f, 0.f, 0.f});
    // Depth is zero here, so a plain perspective divide would give infinity.
    EXPECT_TRUE(std::isfinite(p.x));
    EXPECT_FLOAT_EQ(p.z, 0.f);
}

TEST(ScreenToWorld, UndoesTheProjectionAndGivesRaysThroughPixels) {
    CameraView camera = At({3.f, 2.f, -1.f}, {15.f, -40.f, 0.f}, 55.f);
    for (Vec3 world : {Vec3(1.f, 2.f, 8.f), Vec3(-4.f, 0.5f, 2.f), Vec3(10.f, -3.f, 6.f)}) {
        Vec3 screen = WorldToScreenPoint(camera, kScreen, world);
        EXPECT_VEC3_NEAR(ScreenToWorldPoint(camera, kScreen, screen), world, 1e-3f);
        Vec3 dir = ScreenPointToDirection(camera, kScreen, Vec2(screen));
        Vec3 toPoint = glm::normalize(world - camera.position);
        // A point behind the camera shares its pixel with a ray that leaves the other way, so the
        // expected direction has to be reversed.
        if (screen.z < 0.f) toPoint = -toPoint;
        EXPECT_VEC3_NEAR(dir, toPoint, 1e-4f);
    }
    EXPECT_VEC3_NEAR(ScreenPointToDirection(camera, kScreen, Vec2(960.f, 540.f)),
                     camera.rotation * math::Forward(), 1e-5f);
}
