// Frames per second of a 200-object lit level with a HUD, drawn offscreen at 1280 x 720
// (on this machine that is Mesa's software renderer), and the process's peak memory.
// Goals: 60 frames per second or more, 300 MB or less.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "FrameLoop.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

// Builds one fixed scene in code and times how long the engine takes to draw it, so each run
// measures the same content without loading a level asset. The benchmark opens the display, builds
// the scene into the freshly reset engine, then hands both to the shared frame loop, which also
// fills the counters. Scene objects pass through two small helpers, one for meshes and one for HUD
// rectangles, and everything they create lives in the active scene until the loop resets the
// engine.
constexpr int kObjects = 200;

// Each call allocates a separate material, so objects share one only when the caller keeps the
// pointer and passes it again.
std::shared_ptr<Material> Tinted(float r, float g, float b) {
    auto m = std::make_shared<Material>();
    m->color = Color{r, g, b, 1.f};
    return m;
}

GameObject& Place(const std::string& name, PrimitiveType mesh, const Vec3& at, const Vec3& scale,
                  std::shared_ptr<Material> material) {
    GameObject& o = GameObject::Create(name);
    o.transform().SetPosition(at);
    o.transform().SetLocalScale(scale);
    auto& r = o.AddComponent<MeshRenderer>();
    r.mesh = mesh;
    r.SetSharedMaterial(std::move(material));
    return o;
}

// Anchors and pivot are all set to the same point, so the position is an offset from that point of
// the canvas and the size is taken as given. With anchor (1, 1) and position (-40, -40), the
// element's top right corner sits 40 units inside the canvas's top right corner. The new object
// comes back through `made`, which the caller must supply, so that it can add the graphic.
void UiElement(GameObject& canvas, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
               GameObject** made) {
    GameObject& o = GameObject::Create(name);
    o.transform().SetParent(&canvas.transform(), false);
    auto& rt = o.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = anchor;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    *made = &o;
}

// A warehouse floor with walls, 200 crates, barrels and pillars, a sun, six lamps, a
// torch-like spot, a dust effect and the level HUD.
void BuildLevel() {
    SceneManager::CreateScene("BenchLevel");
    auto& settings = GameObject::Create("Settings").AddComponent<RenderSettings>();
    settings.fog = true;
    settings.fogMode = FogMode::Linear;
    // Fog grows linearly with distance: something 39 m away is (39 - 20) / (70 - 20) = 0.38
    // fogged.
    settings.fogStartDistance = 20.f;
    settings.fogEndDistance = 70.f;

    GameObject& cam = GameObject::Create("PlayerCam");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition(Vec3(0.f, 1.7f, -22.f));
    cam.transform().SetEulerAngles(Vec3(8.f, 0.f, 0.f));
    cam.AddComponent<Camera>();

    Place("Floor", PrimitiveType::Plane, Vec3(0.f), Vec3(5.f, 1.f, 5.f), Tinted(0.5f, 0.5f, 0.5f));
    for (int side = -1; side <= 1; side += 2)
        Place("Wall", PrimitiveType::Box, Vec3(side * 25.f, 3.f, 0.f), Vec3(0.5f, 6.f, 50.f),
              Tinted(0.6f, 0.55f, 0.5f));

    // Made once, outside the loop, so that the 200 props share four materials instead of owning
    // one each.
    const std::shared_ptr<Material> palette[] = {Tinted(0.8f, 0.3f, 0.2f), Tinted(0.2f, 0.6f, 0.3f),
                                                 Tinted(0.3f, 0.4f, 0.8f),
                                                 Tinted(0.8f, 0.7f, 0.3f)};
    const PrimitiveType shapes[] = {PrimitiveType::Box, PrimitiveType::Cylinder,
                                    PrimitiveType::Sphere, PrimitiveType::Capsule};
    // Twenty columns 2 m apart and ten rows 3 m apart, all in front of the camera. Dividing by 3
    // before choosing the colour keeps shape and colour from changing in step, which gives 12
    // different pairs. Prop 47 is in column 7, row 2, so it stands at x -5, z -4 as a capsule in
    // the fourth colour.
    for (int i = 0; i < kObjects; ++i) {
        int x = i % 20, z = i / 20;
        Vec3 at(-19.f + x * 2.f, 0.5f, -10.f + z * 3.f);
        Place("Prop" + std::to_string(i), shapes[i % 4], at, Vec3(0.9f), palette[(i / 3) % 4]);
    }

    auto& sun = GameObject::Create("Sun").AddComponent<Light>();
    sun.type = LightType::Directional;
    sun.intensity = 0.6f;
    sun.transform().SetEulerAngles(Vec3(50.f, 30.f, 0.f));
    // Lamps run from x -15 to 15, alternating between z -4 and z 6.
    for (int i = 0; i < 6; ++i) {
        auto& lamp = GameObject::Create("Lamp").AddComponent<Light>();
        lamp.type = LightType::Point;
        lamp.range = 12.f;
        lamp.intensity = 1.5f;
        lamp.color = Color{1.f, 0.85f, 0.6f, 1.f};
        lamp.transform().SetPosition(Vec3(-15.f + i * 6.f, 4.f, -4.f + (i % 2) * 10.f));
    }
    auto& torch = GameObject::Create("Torch").AddComponent<Light>();
    torch.type = LightType::Spot;
    torch.range = 25.f;
    torch.spotAngle = 45.f;
    torch.intensity = 2.f;
    // The pose is copied once, not parented, so the spot would stay behind if the camera moved.
    torch.transform().SetPosition(cam.transform().position());
    torch.transform().SetRotation(cam.transform().rotation());

    GameObject& dust = GameObject::Create("Dust");
    dust.transform().SetPosition(Vec3(0.f, 1.f, -12.f));
    auto& ps = dust.AddComponent<ParticleSystem>();
    ps.burstCount = 60;
    ps.startSize = 0.15f;
    ps.startSpeed = 1.f;
    ps.duration = 1.f;
    ps.startLifetime = 3.f;

    GameObject& canvas = GameObject::Create("HudCanvas");
    // HUD sizes are in 1920 x 1080 units; at 1280 x 720 they shrink to two thirds.
    canvas.AddComponent<Canvas>().referenceResolution = Vec2(1920.f, 1080.f);
    GameObject* o = nullptr;
    UiElement(canvas, "Quota", Vec2(1.f, 1.f), Vec2(-40.f, -40.f), Vec2(500.f, 90.f), &o);
    auto& quota = o->AddComponent<Text>();
    quota.text = "<color=green>$</color>350 /<color=green>$</color>1200";
    quota.fontSize = 56;
    quota.alignment = TextAnchor::MiddleRight;
    UiElement(canvas, "Stamina", Vec2(0.f, 0.f), Vec2(40.f, 40.f), Vec2(400.f, 40.f), &o);
    o->AddComponent<Image>().color = Color{0.2f, 0.8f, 0.3f, 0.9f};
    UiElement(canvas, "Hint", Vec2(0.5f, 0.f), Vec2(0.f, 160.f), Vec2(900.f, 60.f), &o);
    auto& hint = o->AddComponent<Text>();
    hint.text = "Take the Item To the Extraction Point.";
    hint.fontSize = 40;
    hint.alignment = TextAnchor::MiddleCenter;
    hint.color = Color{1.f, 1.f, 1.f, 1.f};
    for (int i = 0; i < 4; ++i) {
        // A step of 170 with a width of 150 leaves gaps of 20, counting leftwards from the right
        // edge.
        UiElement(canvas, "Button", Vec2(1.f, 0.f), Vec2(-60.f - i * 170.f, 60.f), Vec2(150.f), &o);
        o->AddComponent<Image>().color = Color{1.f, 1.f, 1.f, 0.5f};
    }
}

// The display must be opened before the level is built, because opening it resets the engine and
// would discard the scene.
void BM_LitLevelFrame(benchmark::State& state) {
    std::unique_ptr<Display> display = bench_render::OpenDisplay(state);
    if (!display) return;
    BuildLevel();
    bench_render::TimeFrames(state, *display, 1);
}
// Wall-clock time also makes the fps counter a real rate; processor time of this thread would miss
// work done on the renderer's own threads.
BENCHMARK(BM_LitLevelFrame)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
