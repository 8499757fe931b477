/*
 * Draws small scenes into the test display and checks the pixels that come out. The fixtures build
 * on one another: RenderScene makes cameras and meshes, SandboxScene loads a scene file,
 * SpotLightScene hangs a light over a floor and RenderUi adds a canvas. A typical test changes the
 * scene, calls Draw, projects a world point through the main camera and samples the pixel there; a
 * later change needs another Draw. Screen points count y from the bottom, while pixel rows and
 * touches start at the top, so code that crosses over flips y.
 */
#include <gtest/gtest.h>

#include <stb_image.h>

#include <filesystem>

#include "RenderFixture.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/InputEvents.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchHoldButton.h"
#include "engine/ui/TouchJoystick.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Dark but not black: its luminance of about 0.02 is above the 0.01 limit of the darkness checks,
// so a sample that misses the floor fails them instead of passing for an unlit surface.
const Color kBackground{0.02f, 0.02f, 0.03f, 1.f};

class RenderScene : public RenderTest {
protected:
    Camera& MakeCamera(const Vec3& at, const Vec3& euler) {
        GameObject& o = Make("Camera");
        o.SetTag("MainCamera");
        o.transform().SetPosition(at);
        o.transform().SetEulerAngles(euler);
        Camera& c = o.AddComponent<Camera>();
        c.backgroundColor = kBackground;
        return c;
    }
    // The mesh gets a material of its own, so a test can change it through sharedMaterial()
    // without touching other meshes.
    MeshRenderer& MakeMesh(PrimitiveType mesh, const Vec3& at, const Color& color,
                           const Vec3& scale = Vec3(1.f)) {
        GameObject& o = Make(PrimitiveName(mesh));
        o.transform().SetPosition(at);
        o.transform().SetLocalScale(scale);
        MeshRenderer& r = o.AddComponent<MeshRenderer>();
        r.mesh = mesh;
        auto m = std::make_shared<Material>();
        m->color = color;
        r.SetSharedMaterial(m);
        return r;
    }
    // No ambient light: only lights and emission show.
    void Dark() {
        Make("Settings").AddComponent<RenderSettings>().ambientLight = Color{0.f, 0.f, 0.f, 1.f};
    }
    // Takes the main camera without a null check, so a camera has to exist before this is called.
    Vec3 ScreenOf(const Vec3& world) { return Camera::main()->WorldToScreenPoint(world); }
};

// The sandbox scene: a lit box on a floor under a spot light, a blue panel and a quota text.
class SandboxScene : public RenderScene {
protected:
    // Draws once at the end, so a test can sample the loaded scene at once and needs its own Draw
    // only after a change.
    void SetUp() override {
        RenderScene::SetUp();
        if (IsSkipped()) return;
        std::string error;
        ASSERT_TRUE(SceneManager::LoadScene(
            (std::filesystem::path(PROJECT_SOURCE_DIR) / "assets/sandbox/render_test.json")
                .string(),
            &error))
            << error;
        Draw();
    }
    // Takes a scene path such as Canvas/Panel. A missing object fails the test and gives an empty
    // rectangle instead of a null access.
    UIRect ScreenRectOf(const char* path) {
        GameObject* o = SceneManager::GetActiveScene()->Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->GetComponent<RectTransform>()->screenRect() : UIRect{};
    }
};

TEST_F(SandboxScene, TheLitBoxShowsInItsColourWhereTheCameraProjectsIt) {
    // The middle of the face that looks at the camera.
    Color face = At(ScreenOf(Vec3(0.f, 0.5f, -0.5f)));
    EXPECT_GT(face.r, 0.4f);
    // Ratios hold the hue to red however bright the light is; the check above covers brightness.
    EXPECT_GT(face.r, 2.f * face.g);
    EXPECT_GT(face.r, 2.f * face.b);
    // Beside the box the grey floor shows instead.
    Color floor = At(ScreenOf(Vec3(2.5f, 0.f, 0.f)));
    EXPECT_NEAR(floor.r, floor.g, 0.05f);
    EXPECT_GT(floor.g, 0.03f);
}

TEST_F(SandboxScene, TheSpotLightMakesTheBoxBrighter) {
    // The camera stays put, so one projected point serves both pictures and the two readings
    // differ by the spot light alone.
    Vec3 face = ScreenOf(Vec3(0.f, 0.5f, -0.5f));
    float lit = At(face).r;
    SceneManager::GetActiveScene()->Find("Spot Light")->SetActive(false);
    Draw();
    float unlit = At(face).r;
    EXPECT_GT(lit, unlit + 0.25f) << "lit " << lit << ", ambient only " << unlit;
}

TEST_F(SandboxScene, ThePanelShowsInItsColour) {
    UIRect panel = ScreenRectOf("Canvas/Panel");
    EXPECT_GT(panel.size().x, 100.f);
    EXPECT_COLOR_NEAR(At(panel.center()), (Color{0.1f, 0.3f, 0.9f, 1.f}), 0.02f);
    // Three pixels in from the lower-left corner: the fill must reach the panel's edges, not just
    // its middle.
    EXPECT_COLOR_NEAR(At(panel.min + Vec2(3.f)), (Color{0.1f, 0.3f, 0.9f, 1.f}), 0.02f);
    // Just outside it, the scene's background.
    EXPECT_COLOR_NEAR(At(Vec2(panel.max.x + 4.f, panel.center().y)),
                      (Color{0.05f, 0.05f, 0.08f, 1.f}), 0.03f);
}

TEST_F(SandboxScene, TheQuotaTextShowsAGreenSignBeforeWhiteDigits) {
    UIRect rect = ScreenRectOf("Canvas/Quota");
    int green = 0, white = 0;
    float greenX = 0.f, whiteX = 0.f;
    std::vector<uint8_t> pixels = display().ReadPixels();
    for (int y = static_cast<int>(rect.min.y); y < static_cast<int>(rect.max.y); ++y)
        for (int x = static_cast<int>(rect.min.x); x < static_cast<int>(rect.max.x); ++x) {
            // Flips y, since the rectangle counts from the bottom and the rows from the top: y = 0
            // is row kHeight - 1.
            const uint8_t* p = &pixels[(static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 4];
            // Soft glyph edges blend into the background and mostly meet neither threshold, so the
            // counts come from the solid parts of the letters.
            if (p[1] > 90 && p[0] < 60 && p[2] < 60) {
                ++green;
                greenX += static_cast<float>(x);
            } else if (p[0] > 220 && p[1] > 220 && p[2] > 220) {
                ++white;
                whiteX += static_cast<float>(x);
            }
        }
    ASSERT_GT(green, 20);
    ASSERT_GT(white, 80);
    // Compares the mean x of the two colours, which gives the order of sign and digits without
    // knowing where a glyph starts.
    EXPECT_LT(greenX / static_cast<float>(green), whiteX / static_cast<float>(white));
    EXPECT_GT(white, green) << "four digits against one sign";
}

TEST_F(SandboxScene, AScreenshotIsAPngOfTheFrameTopRowFirst) {
    // The process id keeps test processes that run side by side from writing to the same file.
    auto path = std::filesystem::temp_directory_path() /
                ("render-shot-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(display().SaveScreenshot(path.string()));
    int w = 0, h = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds, so the stride of 4 below
    // is right; the file's own count goes to channels.
    unsigned char* png = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    UIRect panel = ScreenRectOf("Canvas/Panel");
    int x = static_cast<int>(panel.center().x);
    // stb_image returns the top row first, so a picture saved upside down would put the panel's
    // blue in the wrong row.
    int row = kHeight - 1 - static_cast<int>(panel.center().y);
    const unsigned char* p = png + (static_cast<size_t>(row) * kWidth + x) * 4;
    EXPECT_NEAR(p[2] / 255.f, 0.9f, 0.02f) << "the panel's blue, up in the picture";
    EXPECT_NEAR(p[0] / 255.f, 0.1f, 0.02f);
    stbi_image_free(png);
    std::filesystem::remove(path);
}

TEST_F(SandboxScene, AScreenshotToAnUnwritablePlaceFailsWithAnErrorLine) {
    LogCapture log;
    // Directories cannot be created under /proc even by root, so the save fails whoever runs the
    // test.
    EXPECT_FALSE(display().SaveScreenshot("/proc/no-such-dir/shot.png"));
    EXPECT_EQ(log.ErrorCount(), 1);
}

// A top-down camera over a white floor; a spot light hangs at the origin, a metre up.
class SpotLightScene : public RenderScene {
protected:
    void SetUp() override {
        RenderScene::SetUp();
        if (IsSkipped()) return;
        Dark();
        // A pitch of 90 degrees turns the camera straight down onto the floor from eight metres
        // up.
        MakeCamera(Vec3(0.f, 8.f, 0.f), Vec3(90.f, 0.f, 0.f));
        MakeMesh(PrimitiveType::Plane, Vec3(0.f), Color{1.f, 1.f, 1.f, 1.f});
        spot = &Make("Spot").AddComponent<Light>();
        spot->type = LightType::Spot;
        spot->range = 6.f;
        spot->spotAngle = 40.f;
        spot->intensity = 2.f;
        spot->transform().SetPosition(Vec3(0.f, 1.f, 0.f));
    }
    Light* spot = nullptr;
};

TEST_F(SpotLightScene, ItLightsWhatItPointsAtAndNotWhatIsBehindIt) {
    // Down and forward at 45 degrees: it meets the floor a metre ahead of itself.
    spot->transform().SetEulerAngles(Vec3(45.f, 0.f, 0.f));
    Draw();
    // The three points lie 1.41, 1.41 and 2.45 m from the light, well inside its range of 6, so
    // the cone alone decides. Off the axis they are at 0, 90 and about 55 degrees, and with a spot
    // angle of 40 just the first is lit.
    float ahead = Luminance(At(ScreenOf(Vec3(0.f, 0.f, 1.f))));
    float behind = Luminance(At(ScreenOf(Vec3(0.f, 0.f, -1.f))));
    float aside = Luminance(At(ScreenOf(Vec3(2.f, 0.f, 1.f))));
    EXPECT_GT(ahead, 0.3f);
    EXPECT_LT(behind, 0.01f);
    EXPECT_LT(aside, 0.01f);
}

TEST_F(SpotLightScene, TurningTheLightMovesItsPool) {
    // A yaw of 180 degrees keeps the downward tilt and mirrors the pool from z = 1 to z = -1.
    spot->transform().SetEulerAngles(Vec3(45.f, 180.f, 0.f));
    Draw();
    EXPECT_LT(Luminance(At(ScreenOf(Vec3(0.f, 0.f, 1.f)))), 0.01f);
    EXPECT_GT(Luminance(At(ScreenOf(Vec3(0.f, 0.f, -1.f)))), 0.3f);
}

TEST_F(SpotLightScene, PointLightsStopAtTheirRange) {
    spot->type = LightType::Point;
    spot->range = 3.f;
    Draw();
    // The light hangs a metre up, so these points are about 1.12 and 3.64 m away, on either side
    // of the range of 3.
    EXPECT_GT(Luminance(At(ScreenOf(Vec3(0.5f, 0.f, 0.f)))), 0.3f);
    EXPECT_LT(Luminance(At(ScreenOf(Vec3(3.5f, 0.f, 0.f)))), 0.01f);
}

TEST_F(RenderScene, AnOwnMaterialsCutoffHidesOnlyThatRenderer) {
    Dark();
    MakeCamera(Vec3(0.f, 0.f, -5.f), Vec3(0.f));
    auto shared = std::make_shared<Material>();
    shared->emissionColor = Color{0.f, 1.f, 0.f, 1.f};
    MeshRenderer& left = MakeMesh(PrimitiveType::Box, Vec3(-1.5f, 0.f, 0.f), Color{});
    MeshRenderer& right = MakeMesh(PrimitiveType::Box, Vec3(1.5f, 0.f, 0.f), Color{});
    left.SetSharedMaterial(shared);
    right.SetSharedMaterial(shared);
    Draw();
    // A unit box centred at z = 0 has its near face at z = -0.5, which is the surface the camera
    // sees here.
    EXPECT_GT(At(ScreenOf(Vec3(-1.5f, 0.f, -0.5f))).g, 0.9f);

    // material() must give this renderer a material of its own: if the change went into the shared
    // one, the right box would vanish too.
    left.material().SetFloat(Material::PropertyToID("_cutoff"), 1.f);
    Draw();
    EXPECT_COLOR_NEAR(At(ScreenOf(Vec3(-1.5f, 0.f, -0.5f))), kBackground, 0.01f);
    EXPECT_GT(At(ScreenOf(Vec3(1.5f, 0.f, -0.5f))).g, 0.9f);
}

TEST_F(RenderScene, BoxCentresLandWhereBothProjectionsPutThem) {
    Dark();
    Camera& camera = MakeCamera(Vec3(1.f, 2.f, -4.f), Vec3(12.f, -8.f, 0.f));
    camera.fieldOfView = 50.f;
    Vec3 centre(0.3f, 1.2f, 3.f);
    MeshRenderer& box = MakeMesh(PrimitiveType::Box, centre, Color{}, Vec3(0.3f));
    // With no other light, emission makes the visible faces equally bright, so the threshold of
    // 128 takes in the whole outline against the dark background.
    box.sharedMaterial().emissionColor = Color{1.f, 1.f, 1.f, 1.f};
    Draw();
    std::vector<uint8_t> pixels = display().ReadPixels();
    double sx = 0, sy = 0;
    int n = 0;
    for (int row = 0; row < kHeight; ++row)
        for (int x = 0; x < kWidth; ++x)
            if (pixels[(static_cast<size_t>(row) * kWidth + x) * 4] > 128) {
                // Sums pixel centres instead of pixel corners, which would shift the mean by half
                // a pixel. For y the row is flipped as well: row 0 has its centre at kHeight -
                // 0.5.
                sx += x + 0.5;
                sy += (kHeight - row) - 0.5;
                ++n;
            }
    // Stops before the divisions below when nothing or next to nothing was drawn.
    ASSERT_GT(n, 50);
    Vec3 projected = camera.WorldToScreenPoint(centre);
    // A box seen at an angle is not symmetric on screen; its middle moves by under a pixel.
    EXPECT_NEAR(sx / n, projected.x, 1.5);
    EXPECT_NEAR(sy / n, projected.y, 1.5);
    // The z of a screen point is the depth along the camera's forward axis, not the straight
    // distance to the camera.
    EXPECT_NEAR(projected.z,
                glm::dot(centre - camera.transform().position(), camera.transform().forward()),
                1e-3f);
}

TEST_F(RenderScene, NoCameraLeavesABlackPicture) {
    MakeMesh(PrimitiveType::Box, Vec3(0.f), Color{1.f, 1.f, 1.f, 1.f});
    Draw();
    // The white box is in the scene but no camera sees it, and no background colour applies
    // either.
    EXPECT_COLOR_NEAR(At(Vec2(kWidth / 2, kHeight / 2)), (Color{0.f, 0.f, 0.f, 1.f}), 0.001f);
}

TEST_F(RenderScene, TheDeepestCameraShowsLast) {
    Camera& a = MakeCamera(Vec3(0.f), Vec3(0.f));
    Camera& b = MakeCamera(Vec3(0.f), Vec3(0.f));
    a.backgroundColor = Color{1.f, 0.f, 0.f, 1.f};
    b.backgroundColor = Color{0.f, 0.f, 1.f, 1.f};
    // The camera a is made first, so going by creation order would leave b's blue on top; its
    // depth must outweigh that.
    a.depth = 1.f;
    Draw();
    EXPECT_COLOR_NEAR(At(Vec2(10.f, 10.f)), a.backgroundColor, 0.001f);
    a.gameObject().SetActive(false);
    // With a switched off b shows, which proves that b was being drawn and was merely covered.
    Draw();
    EXPECT_COLOR_NEAR(At(Vec2(10.f, 10.f)), b.backgroundColor, 0.001f);
}

TEST_F(RenderScene, EmissionAndAmbientAddToTheSurface) {
    Make("Settings").AddComponent<RenderSettings>().ambientLight = Color{0.5f, 0.5f, 0.5f, 1.f};
    MakeCamera(Vec3(0.f, 0.f, -3.f), Vec3(0.f));
    MeshRenderer& box = MakeMesh(PrimitiveType::Box, Vec3(0.f), Color{0.8f, 0.4f, 0.f, 1.f});
    box.sharedMaterial().emissionColor = Color{0.f, 0.f, 0.3f, 1.f};
    Draw();
    // Ambient times surface colour plus emission: 0.5 x 0.8 = 0.4 red, 0.5 x 0.4 = 0.2 green, and
    // 0 + 0.3 = 0.3 blue.
    EXPECT_COLOR_NEAR(At(ScreenOf(Vec3(0.f, 0.f, -0.5f))), (Color{0.4f, 0.2f, 0.3f, 1.f}), 0.015f);
}

TEST_F(RenderScene, FogCoversFarSurfaces) {
    RenderSettings& settings = Make("Settings").AddComponent<RenderSettings>();
    settings.ambientLight = Color{1.f, 1.f, 1.f, 1.f};
    settings.fog = true;
    settings.fogMode = FogMode::Linear;
    settings.fogColor = Color{0.f, 0.f, 1.f, 1.f};
    settings.fogStartDistance = 5.f;
    settings.fogEndDistance = 15.f;
    MakeCamera(Vec3(0.f), Vec3(0.f));
    MakeMesh(PrimitiveType::Box, Vec3(-1.f, 0.f, 3.f), Color{1.f, 0.f, 0.f, 1.f});
    MakeMesh(PrimitiveType::Box, Vec3(4.f, 0.f, 30.f), Color{1.f, 0.f, 0.f, 1.f}, Vec3(4.f));
    Draw();
    // The near face is at depth 2.5, before the fog starts at 5, and keeps its red. The far box
    // has its face at 30 - 2 = 28, past the end at 15, and is wholly fog.
    EXPECT_COLOR_NEAR(At(ScreenOf(Vec3(-1.f, 0.f, 2.5f))), (Color{1.f, 0.f, 0.f, 1.f}), 0.02f);
    EXPECT_COLOR_NEAR(At(ScreenOf(Vec3(4.f, 0.f, 28.f))), settings.fogColor, 0.02f);
}

TEST_F(RenderScene, SeeThroughSurfacesBlendOverWhatIsBehind) {
    Make("Settings").AddComponent<RenderSettings>().ambientLight = Color{1.f, 1.f, 1.f, 1.f};
    MakeCamera(Vec3(0.f, 0.f, -4.f), Vec3(0.f));
    // Size 3 around z = 2 puts the near face at z = 0.5, just behind the quad at z = 0.
    MakeMesh(PrimitiveType::Box, Vec3(0.f, 0.f, 2.f), Color{1.f, 0.f, 0.f, 1.f}, Vec3(3.f));
    MakeMesh(PrimitiveType::Quad, Vec3(0.f), Color{0.f, 0.f, 1.f, 0.5f});
    Draw();
    // Half of the quad's blue over half of the box's red gives 0.5 in both channels.
    EXPECT_COLOR_NEAR(At(ScreenOf(Vec3(0.f))), (Color{0.5f, 0.f, 0.5f, 1.f}), 0.02f);
}

TEST_F(RenderScene, ParticlesShowAsCameraFacingQuadsOfTheirColour) {
    MakeCamera(Vec3(0.f, 0.f, -5.f), Vec3(0.f));
    GameObject& o = Make("Sparks");
    // The object stays inactive while the fields are set, so the system starts with them and not
    // with its defaults.
    o.SetActive(false);
    ParticleSystem& ps = o.AddComponent<ParticleSystem>();
    // Without speed the one particle stays at the origin, where its size of 1 covers 0.5 to each
    // side; the sample at 0.8 is clear of it. The long lifetime keeps it from dying before the
    // picture.
    ps.startSpeed = 0.f;
    ps.startSize = 1.f;
    ps.burstCount = 1;
    ps.startLifetime = 100.f;
    ps.startColor = Color{1.f, 0.9f, 0.f, 1.f};
    o.SetActive(true);
    Draw();
    EXPECT_COLOR_NEAR(At(ScreenOf(Vec3(0.f))), ps.startColor, 0.02f);
    EXPECT_COLOR_NEAR(At(ScreenOf(Vec3(0.8f, 0.f, 0.f))), kBackground, 0.01f);
}

TEST_F(RenderScene, LinesShowAtTheirWidthAndColour) {
    MakeCamera(Vec3(0.f, 0.f, -5.f), Vec3(0.f));
    LineRenderer& line = Make("Line").AddComponent<LineRenderer>();
    line.positions = {Vec3(-2.f, 0.f, 0.f), Vec3(2.f, 0.f, 0.f)};
    line.width = 0.2f;
    line.color = Color{0.f, 1.f, 1.f, 1.f};
    Draw();
    EXPECT_COLOR_NEAR(At(ScreenOf(Vec3(1.f, 0.f, 0.f))), line.color, 0.02f);
    // A width of 0.2 reaches 0.1 above the centre line, so 0.3 is well outside. Both samples are
    // at x = 1, away from the line's ends.
    EXPECT_COLOR_NEAR(At(ScreenOf(Vec3(1.f, 0.3f, 0.f))), kBackground, 0.01f);
}

class RenderUi : public RenderScene {
protected:
    void SetUp() override {
        RenderScene::SetUp();
        if (IsSkipped()) return;
        MakeCamera(Vec3(0.f), Vec3(0.f));
        GameObject& canvasObject = Make("Canvas");
        Canvas& canvas = canvasObject.AddComponent<Canvas>();
        // With the reference at the screen's own size one canvas unit is one pixel, so tests can
        // use element sizes as pixel offsets.
        canvas.referenceResolution = Vec2(kWidth, kHeight);
        canvasObject_ = &canvasObject;
    }
    // A 100 x 100 element centred on the screen.
    GameObject& Element(const std::string& name) {
        GameObject& o = Make(name);
        o.transform().SetParent(&canvasObject_->transform(), false);
        RectTransform& rt = o.AddComponent<RectTransform>();
        rt.sizeDelta = Vec2(100.f);
        return o;
    }
    Vec2 Centre() const { return Vec2(kWidth / 2.f, kHeight / 2.f); }
    // A finger at a screen point; the input layer takes window pixels from the top-left.
    static void Touch(void (*phase)(int, float, float), Vec2 screenPoint) {
        phase(0, screenPoint.x, static_cast<float>(kHeight) - screenPoint.y);
    }
    GameObject* canvasObject_ = nullptr;
};

TEST_F(RenderUi, SpritesShowUprightAndTinted) {
    // Top row red, green; bottom row blue, white.
    std::string error;
    auto sprite = Sprite::FromPixels(2, 2,
                                     {255, 0, 0, 255, 0, 255, 0, 255,  //
                                      0, 0, 255, 255, 255, 255, 255, 255},
                                     error);
    ASSERT_NE(sprite, nullptr) << error;
    Image& image = Element("Picture").AddComponent<Image>();
    image.sprite.asset = sprite;
    image.color = Color{1.f, 1.f, 1.f, 1.f};
    Draw();
    Vec2 c = Centre();
    // Each of the two texels across fills 50 pixels, with its centre 25 from the middle. Samples
    // at 30 lie beyond those centres, where linear filtering no longer mixes in the neighbour.
    EXPECT_COLOR_NEAR(At(c + Vec2(-30.f, 30.f)), (Color{1.f, 0.f, 0.f, 1.f}), 0.05f);
    EXPECT_COLOR_NEAR(At(c + Vec2(30.f, 30.f)), (Color{0.f, 1.f, 0.f, 1.f}), 0.05f);
    EXPECT_COLOR_NEAR(At(c + Vec2(-30.f, -30.f)), (Color{0.f, 0.f, 1.f, 1.f}), 0.05f);
    image.color = Color{0.5f, 0.5f, 0.5f, 1.f};
    Draw();
    // The lower right texel is white, so what shows there is the tint itself.
    EXPECT_COLOR_NEAR(At(c + Vec2(30.f, -30.f)), (Color{0.5f, 0.5f, 0.5f, 1.f}), 0.02f);
}

TEST_F(RenderUi, PartlyFilledImagesShowFromTheLeft) {
    Image& image = Element("Bar").AddComponent<Image>();
    image.color = Color{1.f, 1.f, 0.f, 1.f};
    image.fillAmount = 0.5f;
    Draw();
    // A half-filled bar 100 wide covers -50 to 0 around the centre, and the samples sit in the
    // middle of either half.
    EXPECT_COLOR_NEAR(At(Centre() + Vec2(-25.f, 0.f)), image.color, 0.01f);
    EXPECT_COLOR_NEAR(At(Centre() + Vec2(25.f, 0.f)), kBackground, 0.01f);
}

TEST_F(RenderUi, ButtonsLookPressedAndDisabled) {
    GameObject& o = Element("Button");
    Image& image = o.AddComponent<Image>();
    image.color = Color{1.f, 1.f, 1.f, 1.f};
    Button& button = o.AddComponent<Button>();
    Draw();
    Color normal = At(Centre());
    button.interactable = false;
    Draw();
    Color disabled = At(Centre());
    EXPECT_COLOR_NEAR(normal, (Color{1.f, 1.f, 1.f, 1.f}), 0.01f);
    // The image is white, so the button's disabled colour shows as it is, blended by its alpha
    // over the background: an alpha of 0.5 would give half of each.
    Color expected = button.disabledColor;
    float a = expected.a;
    EXPECT_COLOR_NEAR(
        disabled,
        (Color{expected.r * a + kBackground.r * (1 - a), expected.g * a + kBackground.g * (1 - a),
               expected.b * a + kBackground.b * (1 - a), 1.f}),
        0.02f);
}

TEST_F(RenderUi, LaterSiblingsDrawOverEarlierOnes) {
    // Both elements cover the same square, so the pixel in the middle tells which was drawn last.
    Element("Under").AddComponent<Image>().color = Color{1.f, 0.f, 0.f, 1.f};
    Element("Over").AddComponent<Image>().color = Color{0.f, 1.f, 0.f, 1.f};
    Draw();
    EXPECT_COLOR_NEAR(At(Centre()), (Color{0.f, 1.f, 0.f, 1.f}), 0.01f);
}

TEST_F(RenderUi, TextsScaleWithTheirFontSize) {
    // Draws the word at one size and returns how far apart the leftmost and rightmost bright
    // pixels are.
    auto inkWidth = [this](int fontSize) {
        GameObject& o = Element("Label" + std::to_string(fontSize));
        // Gives the large text room, so that wrapping or clipping cannot change its width.
        o.GetComponent<RectTransform>()->sizeDelta = Vec2(600.f, 200.f);
        Text& t = o.AddComponent<Text>();
        t.text = "WWW";
        t.fontSize = fontSize;
        t.color = Color{1.f, 1.f, 1.f, 1.f};
        t.alignment = TextAnchor::MiddleCenter;
        Draw();
        std::vector<uint8_t> pixels = display().ReadPixels();
        // Starting values outside the picture make the result negative when no ink is found, which
        // then fails the check on the small text.
        int minX = kWidth, maxX = -1;
        for (int row = 0; row < kHeight; ++row)
            for (int x = 0; x < kWidth; ++x)
                if (pixels[(static_cast<size_t>(row) * kWidth + x) * 4] > 128) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                }
        // Removes the label, or its pixels would count in the next measurement.
        Destroy(&o);
        return maxX - minX;
    };
    int small = inkWidth(20);
    int large = inkWidth(60);
    EXPECT_GT(small, 10);
    // 60 / 20 = 3; the tolerance leaves room for whole-pixel edges and glyph rounding.
    EXPECT_NEAR(static_cast<double>(large) / small, 3.0, 0.35);
}

// Derives from the plain GoogleTest fixture, as these tests open a display of their own with their
// own options.
class OffscreenBackends : public ::testing::Test {};

TEST_F(OffscreenBackends, EglDrawsTheSameSceneWithoutSdl) {
    DisplayOptions o;
    o.offscreen = true;
    o.width = 64;
    o.height = 48;
    o.offscreenBackend = OffscreenBackend::Egl;
    std::string error;
    std::unique_ptr<Display> egl = Display::Open(o, error);
    if (!egl) GTEST_SKIP() << "EGL has no context here: " << error;
    EXPECT_NE(egl->description().find("EGL"), std::string::npos) << egl->description();
    Engine::Reset();
    SceneManager::CreateScene("Egl");
    // Hands over a plain pointer while this test keeps ownership, so the engine must let go of the
    // display before it is destroyed.
    Engine::Get().GetSystem<RenderSystem>().SetDisplay(egl.get());
    GameObject& cam = GameObject::Create("Camera");
    cam.transform().SetPosition(Vec3(0.f, 0.f, -3.f));
    cam.AddComponent<Camera>().backgroundColor = Color{0.f, 0.f, 1.f, 1.f};
    MeshRenderer& box = GameObject::Create("Box").AddComponent<MeshRenderer>();
    // Black leaves ambient light nothing to reflect, so the box's colour comes from its emission.
    box.material().color = Color{0.f, 0.f, 0.f, 1.f};
    box.material().emissionColor = Color{1.f, 0.f, 0.f, 1.f};
    Engine::Get().Frame(1.f / 60.f);
    // Full emission passes the tone curve's shoulder: a shade under pure red.
    EXPECT_COLOR_NEAR(egl->PixelAt(32, 24), (Color{1.f, 0.f, 0.f, 1.f}), 0.02f);
    EXPECT_COLOR_NEAR(egl->PixelAt(1, 1), (Color{0.f, 0.f, 1.f, 1.f}), 0.01f);
    // Runs while the display still exists, so no render system is left pointing at it. The
    // screen's default size is then put back, as this test drew at 64 x 48.
    Engine::Reset();
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

TEST_F(OffscreenBackends, ASizeOfZeroIsRefused) {
    DisplayOptions o;
    o.offscreen = true;
    // The height keeps its default, so the zero width alone must be enough for a refusal with a
    // message.
    o.width = 0;
    std::string error;
    EXPECT_EQ(Display::Open(o, error), nullptr);
    EXPECT_FALSE(error.empty());
}

}  // namespace

namespace {

TEST_F(RenderUi, AJoystickWithoutPicturesShowsItsBaseAndAKnobWhereItPoints) {
    GameObject& o = Element("Stick");
    o.GetComponent<RectTransform>()->sizeDelta = Vec2(200.f);
    o.AddComponent<Image>().color = Color{1.f, 1.f, 1.f, 0.f};  // catches the touches
    o.AddComponent<TouchJoystick>().radius = 80.f;
    Draw();
    Vec2 c = Centre();
    float knobAtRest = Luminance(At(c));
    // At 60 from the centre the sample is inside the base's radius of 80 but clear of the resting
    // knob.
    float baseOnly = Luminance(At(c + Vec2(60.f, 0.f)));
    EXPECT_GT(knobAtRest, baseOnly + 0.2f);
    EXPECT_GT(baseOnly, Luminance(kBackground) + 0.05f);

    Touch(InputEvents::PointerDown, c);
    // The finger goes to 200, far past the radius, yet the knob must stop at its reach and show at
    // 70.
    Touch(InputEvents::PointerMove, c + Vec2(200.f, 0.f));
    Draw();
    // A second frame draws with the touch already handled in the first, whatever the order of
    // input and drawing within a frame.
    Draw();
    EXPECT_GT(Luminance(At(c + Vec2(70.f, 0.f))), knobAtRest - 0.05f) << "the knob at its reach";
    EXPECT_LT(Luminance(At(c)), knobAtRest - 0.2f);
    Touch(InputEvents::PointerUp, c + Vec2(200.f, 0.f));
}

TEST_F(RenderUi, AHeldHoldButtonLooksPressed) {
    GameObject& o = Element("Grab");
    o.AddComponent<Image>().color = Color{1.f, 1.f, 1.f, 1.f};
    o.AddComponent<TouchHoldButton>().keyCode = 101;
    Draw();
    EXPECT_COLOR_NEAR(At(Centre()), (Color{1.f, 1.f, 1.f, 1.f}), 0.01f);
    Touch(InputEvents::PointerDown, Centre());
    Draw();
    Draw();
    // The image is white, so the grey is the pressed tint itself.
    EXPECT_COLOR_NEAR(At(Centre()), (Color{0.78f, 0.78f, 0.78f, 1.f}), 0.01f);
    Touch(InputEvents::PointerUp, Centre());
}

}  // namespace

namespace {

TEST_F(SpotLightScene, AWideFloorTakesItsLightsPartByPart) {
    // The fixture's spot would light the middle of the floor and blur which lamp did what.
    spot->SetEnabled(false);
    // From 60 m up the points 20 m off to the sides come into view.
    Camera::main()->transform().SetPosition(Vec3(0.f, 60.f, 0.f));
    // Lies a centimetre above the fixture's floor, because two surfaces at the same height would
    // fight for the same pixels.
    MakeMesh(PrimitiveType::Plane, Vec3(0.f, 0.01f, 0.f), Color{1.f, 1.f, 1.f, 1.f},
             Vec3(5.f, 1.f, 5.f));
    // Eight bright lamps in the middle and a dim one in a far corner: as a whole, the floor
    // would keep only the eight.
    for (int i = 0; i < 8; ++i) {
        Light& l = Make("Lamp").AddComponent<Light>();
        l.range = 3.f;
        l.intensity = 4.f;
        // The lamps stand two metres apart from x = -7 to x = 7, and with a range of 3 none of
        // them reaches the corners.
        l.transform().SetPosition(Vec3(-7.f + 2.f * i, 1.f, 0.f));
    }
    Light& corner = Make("Corner").AddComponent<Light>();
    corner.range = 4.f;
    corner.intensity = 2.f;
    corner.transform().SetPosition(Vec3(20.f, 1.f, 20.f));
    Draw();
    EXPECT_GT(Luminance(At(ScreenOf(Vec3(20.f, 0.f, 20.f)))), 0.3f);
    EXPECT_GT(Luminance(At(ScreenOf(Vec3(-7.f, 0.f, 0.f)))), 0.3f);
    // The opposite corner is more than 20 m from the nearest lamp, so it stays dark and shows that
    // the corner light is not spread over the whole floor.
    EXPECT_LT(Luminance(At(ScreenOf(Vec3(-20.f, 0.f, -20.f)))), 0.01f);
}

}  // namespace

namespace {

TEST_F(RenderScene, HemisphereAmbientLightsTopsFromTheSkyAndUndersidesFromTheGround) {
    RenderSettings& settings = Make("Settings").AddComponent<RenderSettings>();
    settings.ambientMode = AmbientMode::Hemisphere;
    settings.ambientLight = Color{0.f, 0.f, 1.f, 1.f};
    settings.ambientGroundColor = Color{1.f, 0.f, 0.f, 1.f};
    // Looking straight down at a slab above and straight up at one below.
    MakeCamera(Vec3(0.f, 0.f, 0.f), Vec3(0.f));
    // The camera sits at height 0 between the slabs. This one's top is at -1.5 + 0.1 = -1.4, below
    // eye level, and the other's underside is at 1.4, above it, so one sample faces up and the
    // other down.
    MakeMesh(PrimitiveType::Box, Vec3(-1.f, -1.5f, 6.f), Color{1.f, 1.f, 1.f, 1.f},
             Vec3(1.5f, 0.2f, 4.f));
    MakeMesh(PrimitiveType::Box, Vec3(1.f, 1.5f, 6.f), Color{1.f, 1.f, 1.f, 1.f},
             Vec3(1.5f, 0.2f, 4.f));
    Draw();
    Color top = At(ScreenOf(Vec3(-1.f, -1.4f, 6.f)));  // faces up: the sky's blue
    Color under = At(ScreenOf(Vec3(1.f, 1.4f, 6.f)));  // faces down: the ground's red
    EXPECT_GT(top.b, 0.8f);
    EXPECT_LT(top.r, 0.1f);
    EXPECT_GT(under.r, 0.8f);
    EXPECT_LT(under.b, 0.1f);
}

TEST_F(RenderScene, APatternedWallShowsItsSeamsWhereAPlainOneIsEven) {
    // Ambient 0.8 on a wall of 0.8 gives 0.64, which leaves a pattern room to darken or brighten
    // without being cut off.
    Make("Settings").AddComponent<RenderSettings>().ambientLight = Color{0.8f, 0.8f, 0.8f, 1.f};
    MakeCamera(Vec3(0.f), Vec3(0.f));
    MeshRenderer& wall = MakeMesh(PrimitiveType::Box, Vec3(0.f, 0.f, 5.f),
                                  Color{0.8f, 0.8f, 0.8f, 1.f}, Vec3(8.f, 6.f, 0.2f));
    Draw();
    // The wall is 0.2 thick, so its near face is at 5 - 0.1 = 4.9.
    Vec3 centre = ScreenOf(Vec3(0.f, 0.f, 4.9f));
    // How far the darkest and brightest pixels differ along a row across the wall.
    auto rowContrast = [&] {
        // The start values are the far ends of the colour range, so the first pixel replaces them.
        float lo = 1.f, hi = 0.f;
        for (int dx = -150; dx < 150; ++dx) {
            float v = At(Vec2(centre.x + static_cast<float>(dx), centre.y)).g;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        return hi - lo;
    };
    // The plain wall sets the baseline: without it, uneven shading could pass for seams in the
    // loop below.
    EXPECT_LT(rowContrast(), 0.02f);
    for (SurfacePattern pattern :
         {SurfacePattern::Tiles, SurfacePattern::Planks, SurfacePattern::Panels}) {
        // Adds the pattern's number to a failure message, as the loop runs the same check for
        // three patterns.
        SCOPED_TRACE(static_cast<int>(pattern));
        wall.material().pattern = pattern;
        wall.material().patternScale = 0.5f;
        wall.material().patternStrength = 1.f;
        Draw();
        // Three times the limit for the plain wall, so noise that passes there cannot count as a
        // seam here.
        EXPECT_GT(rowContrast(), 0.06f);
    }
}

}  // namespace
