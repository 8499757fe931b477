/*
 * Covers how the main camera is chosen, how cameras are ordered, and how world points map to
 * screen pixels. CameraTest builds cameras on new objects; WorldToScreen adds a fixed 800 by 600
 * screen and one camera, so the expected centre is (400, 300). The last test ties the drawing
 * matrices to the projection the UI uses, so that the two can't drift apart.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/ScreenProjection.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace engine::testing;

namespace {

class CameraTest : public EngineTest {
protected:
    Camera& MakeCamera(const std::string& name, const std::string& tag = "Untagged") {
        GameObject& o = Make(name);
        o.SetTag(tag);
        return o.AddComponent<Camera>();
    }
};

TEST_F(CameraTest, MainIsNullWithoutCameras) {
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, MainPrefersTheCameraTaggedMainCamera) {
    // An untagged camera is made first, so picking by creation order alone would fail.
    MakeCamera("First");
    Camera& tagged = MakeCamera("Tagged", "MainCamera");
    EXPECT_EQ(Camera::main(), &tagged);
}

TEST_F(CameraTest, MainFallsBackToTheFirstEnabledCamera) {
    Camera& disabled = MakeCamera("Disabled");
    disabled.SetEnabled(false);
    Camera& first = MakeCamera("First");
    MakeCamera("Second");
    EXPECT_EQ(Camera::main(), &first);
}

// Covers the two ways to be off, through the object and through the component. The tag doesn't
// help a camera that is off, so the untagged one wins; once that is destroyed, main is null
// although two tagged cameras still exist.
TEST_F(CameraTest, MainSkipsTaggedCamerasThatAreOffOrGone) {
    Camera& offObject = MakeCamera("PlayerCam", "MainCamera");
    Camera& disabled = MakeCamera("OtherCam", "MainCamera");
    Camera& death = MakeCamera("DeathCam");
    offObject.gameObject().SetActive(false);
    disabled.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &death);
    Destroy(&death.gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
}

// Cameras are made with depths 5, -1 and the default, so creation order differs from the expected
// one. The default depth has to lie between -1 and 5.
TEST_F(CameraTest, AllCamerasComeInDepthOrder) {
    Camera& high = MakeCamera("High");
    high.depth = 5.f;
    Camera& low = MakeCamera("Low");
    low.depth = -1.f;
    Camera& middle = MakeCamera("Middle");
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&low, &middle, &high}));
}

class WorldToScreen : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        Screen::SetSize(800, 600);
        camera = &MakeCamera("Cam");
    }
    void TearDown() override {
        // The screen size is global and would otherwise carry over into later tests.
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
        CameraTest::TearDown();
    }
    // Set in SetUp to a component on a scene object; the fixture doesn't delete it.
    Camera* camera = nullptr;
};

// The z of the result is the distance along the view axis in world units, not a 0 to 1 depth
// value.
TEST_F(WorldToScreen, APointStraightAheadIsAtTheScreenCentreAtItsDistance) {
    Vec3 p = camera->WorldToScreenPoint(Vec3(0.f, 0.f, 7.f));
    EXPECT_VEC3_NEAR(p, Vec3(400.f, 300.f, 7.f), 1e-3f);
}

TEST_F(WorldToScreen, RightIsRightAndUpIsUp) {
    Vec3 right = camera->WorldToScreenPoint(Vec3(1.f, 0.f, 5.f));
    Vec3 up = camera->WorldToScreenPoint(Vec3(0.f, 1.f, 5.f));
    EXPECT_GT(right.x, 400.f);
    EXPECT_NEAR(right.y, 300.f, 1e-3f);
    EXPECT_GT(up.y, 300.f);
    EXPECT_NEAR(up.x, 400.f, 1e-3f);
}

// The field of view is vertical: half of 90 degrees has a tangent of 1, and a point 4 up and 4
// ahead has the ratio 4 / 4 = 1, which is the top edge, y = 600.
TEST_F(WorldToScreen, TheTopOfTheViewIsHalfTheFieldOfViewUp) {
    camera->fieldOfView = 90.f;
    // At 45 degrees above the axis: the top edge of the screen.
    Vec3 p = camera->WorldToScreenPoint(Vec3(0.f, 4.f, 4.f));
    EXPECT_NEAR(p.y, 600.f, 1e-2f);
}

TEST_F(WorldToScreen, FollowsTheCameraPose) {
    camera->transform().SetPosition(Vec3(10.f, 2.f, 0.f));
    camera->transform().SetEulerAngles(Vec3(0.f, 90.f, 0.f));  // looking along +X
    // The camera stands at x = 10 looking along +X, so x = 15 is 5 ahead.
    Vec3 ahead = camera->WorldToScreenPoint(Vec3(15.f, 2.f, 0.f));
    EXPECT_VEC3_NEAR(ahead, Vec3(400.f, 300.f, 5.f), 1e-3f);
    // Turned right, the world's -Z is on the camera's right.
    EXPECT_GT(camera->WorldToScreenPoint(Vec3(15.f, 2.f, -1.f)).x, 400.f);
}

// Dividing by a negative depth flips both signs: -1 / -4 equals 1 / 4. The pixel position is
// therefore the same as for the point in front, and only the sign of z tells them apart.
TEST_F(WorldToScreen, APointBehindLandsOnTheMirroredPointWithNegativeDepth) {
    Vec3 front = camera->WorldToScreenPoint(Vec3(1.f, 0.5f, 4.f));
    Vec3 behind = camera->WorldToScreenPoint(Vec3(-1.f, -0.5f, -4.f));
    EXPECT_NEAR(behind.z, -4.f, 1e-4f);
    EXPECT_NEAR(behind.x, front.x, 1e-2f);
    EXPECT_NEAR(behind.y, front.y, 1e-2f);
}

TEST_F(WorldToScreen, UsesTheGivenScreenSize) {
    // The size passed in replaces the 800 by 600 screen, so the centre is (50, 25).
    Vec3 p = camera->WorldToScreenPoint(Vec3(0.f, 0.f, 3.f), Vec2(100.f, 50.f));
    EXPECT_VEC3_NEAR(p, Vec3(50.f, 25.f, 3.f), 1e-4f);
}

}  // namespace

namespace {

// The matrices the renderer draws with put points where the UI's projection says.
TEST_F(WorldToScreen, TheDrawingMatricesAgreeWithTheUiProjection) {
    // An offset, a turn about all three axes and an unusual field of view keep a wrong rotation
    // order or sign from cancelling out.
    camera->transform().SetPosition(Vec3(2.f, 1.5f, -3.f));
    camera->transform().SetEulerAngles(Vec3(15.f, -30.f, 5.f));
    camera->fieldOfView = 70.f;
    // Read from right to left: world to view first, then view to clip space.
    Mat4 clipFromWorld = camera->ProjectionMatrix(800.f / 600.f) * camera->ViewMatrix();
    const Vec3 points[] = {{0.f, 0.f, 0.f}, {-1.f, 2.f, 1.f}, {3.f, -1.f, 4.f}, {0.5f, 1.f, 8.f}};
    for (const Vec3& p : points) {
        Vec4 clip = clipFromWorld * Vec4(p, 1.f);
        // Dividing by w gives -1 to 1, which is moved to 0 to 1 and scaled to pixels, so 0 lands
        // on 400 across. The y axis is not flipped, as screen y grows upwards.
        Vec2 fromMatrices((clip.x / clip.w * 0.5f + 0.5f) * 800.f,
                          (clip.y / clip.w * 0.5f + 0.5f) * 600.f);
        CameraView view{camera->transform().position(), camera->transform().rotation(),
                        camera->fieldOfView};
        Vec3 fromUi = WorldToScreenPoint(view, Vec2(800.f, 600.f), p);
        EXPECT_NEAR(fromMatrices.x, fromUi.x, 1e-2f);
        EXPECT_NEAR(fromMatrices.y, fromUi.y, 1e-2f);
        EXPECT_NEAR(clip.w, fromUi.z, 1e-4f) << "GL's w is the depth in front of the camera";
    }
}

}  // namespace
