/*
 * Covers how much light reaches a point, which lights are picked for an object's bounds, how light
 * types load from a scene, and how fog grows with distance. The light tests build real Light
 * components through MakeLight, while the fog test passes a plain Environment and needs no scene.
 * Most checks read only the x component, the red channel of the result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/LightSelection.h"
#include "engine/render/RenderSettings.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace engine::testing;

namespace {

class LightTest : public EngineTest {
protected:
    // Leaves range, colour and spot angle at their defaults; tests that depend on them set them on
    // the returned light.
    Light& MakeLight(LightType type, const Vec3& at, float intensity = 1.f) {
        Light& l = Make("Light").AddComponent<Light>();
        l.type = type;
        l.intensity = intensity;
        l.transform().SetPosition(at);
        return l;
    }
};

TEST_F(LightTest, ASpotLightsWhatItPointsAtAndNotWhatIsBehindIt) {
    Light& spot = MakeLight(LightType::Spot, Vec3(0.f));
    spot.range = 10.f;
    spot.spotAngle = 30.f;
    EXPECT_GT(spot.IlluminationAt(Vec3(0.f, 0.f, 3.f)).x, 0.8f);
    EXPECT_FLOAT_EQ(spot.IlluminationAt(Vec3(0.f, 0.f, -3.f)).x, 0.f);
    // The point is about 4.24 away, well within the range of 10, so the zero comes from the cone
    // and not from distance.
    EXPECT_FLOAT_EQ(spot.IlluminationAt(Vec3(3.f, 0.f, 3.f)).x, 0.f) << "45 degrees off axis";
}

TEST_F(LightTest, PointLightsFadeToNothingAtTheirRange) {
    Light& point = MakeLight(LightType::Point, Vec3(0.f), 2.f);
    point.range = 4.f;
    float near = point.IlluminationAt(Vec3(0.5f, 0.f, 0.f)).x;
    float far = point.IlluminationAt(Vec3(3.f, 0.f, 0.f)).x;
    EXPECT_GT(near, far);
    EXPECT_GT(far, 0.f);
    // The light reaches exactly zero at its range of 4, so there is no visible edge where it
    // stops.
    EXPECT_FLOAT_EQ(point.IlluminationAt(Vec3(0.f, 4.f, 0.f)).x, 0.f);
}

TEST_F(LightTest, DirectionalLightsReachEverywhere) {
    Light& sun = MakeLight(LightType::Directional, Vec3(0.f), 1.5f);
    sun.color = Color{1.f, 0.5f, 0.f, 1.f};
    // Colour times intensity with no falloff: 1 * 1.5 and 0.5 * 1.5 = 0.75, even this far away.
    EXPECT_VEC3_NEAR(sun.IlluminationAt(Vec3(1000.f)), Vec3(1.5f, 0.75f, 0.f), 1e-5f);
}

// The result is sorted from strongest to weakest, not in the order the lights were passed in.
TEST_F(LightTest, SelectionKeepsTheStrongestLightsThatReachTheObject) {
    std::vector<const Light*> lights;
    Light& sun = MakeLight(LightType::Directional, Vec3(0.f), 0.5f);
    // Has the highest intensity of all but sits 99 from the box, so reach must be checked before
    // strength.
    Light& farAway = MakeLight(LightType::Point, Vec3(100.f, 0.f, 0.f), 5.f);
    Light& close = MakeLight(LightType::Point, Vec3(1.f, 0.f, 0.f), 2.f);
    // Shares its place with the close light, so only its zero intensity can rule it out.
    Light& dark = MakeLight(LightType::Point, Vec3(1.f, 0.f, 0.f), 0.f);
    // The box ends at x = 1, leaving a gap of 9.5. The light is picked, so the default range must
    // be greater than that.
    Light& edge = MakeLight(LightType::Point, Vec3(10.5f, 0.f, 0.f), 1.f);
    for (Light* l : {&sun, &farAway, &close, &dark, &edge}) lights.push_back(l);

    auto chosen = SelectLights(lights, Vec3(-1.f), Vec3(1.f), 8);
    EXPECT_EQ(chosen, (std::vector<const Light*>{&close, &sun, &edge}));
    // With room for two, the weakest of the three is dropped.
    auto two = SelectLights(lights, Vec3(-1.f), Vec3(1.f), 2);
    EXPECT_EQ(two, (std::vector<const Light*>{&close, &sun}));
}

TEST_F(LightTest, SelectionMeasuresTheGapToTheBoxNotToItsCentre) {
    // The first strip's centre is 12 away, beyond the range of 5, so measuring to the centre would
    // wrongly drop the lamp.
    Light& lamp = MakeLight(LightType::Point, Vec3(0.f, 0.f, 12.f));
    lamp.range = 5.f;
    // A long floor strip reaching z = 10: two metres from the lamp.
    auto chosen = SelectLights({&lamp}, Vec3(-1.f, 0.f, -10.f), Vec3(1.f, 0.f, 10.f), 8);
    EXPECT_EQ(chosen.size(), 1u);
    // A strip that ends at z = 5, seven metres away, is out of reach.
    EXPECT_TRUE(SelectLights({&lamp}, Vec3(-1.f, 0.f, -10.f), Vec3(1.f, 0.f, 5.f), 8).empty());
}

TEST_F(LightTest, LightTypesReadByNameFromScenes) {
    std::string error;
    // The light's kind is stored as "lightType" because "type" already names the component. It may
    // be given by name or by number, and 1 stands for Directional.
    nlohmann::json doc = nlohmann::json::parse(R"({"objects": [
        {"name": "Lamp", "components": [{"type": "Light", "lightType": "Spot", "spotAngle": 50}]},
        {"name": "Sun", "components": [{"type": "Light", "lightType": 1}]}]})");
    // The process id keeps test processes running at the same time from sharing a file.
    std::string path = (std::filesystem::temp_directory_path() /
                        ("render-lights-" + std::to_string(::getpid()) + ".json"))
                           .string();
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before LoadScene reads it.
    std::ofstream(path) << doc.dump();
    ASSERT_TRUE(SceneManager::LoadScene(path, &error)) << error;
    std::filesystem::remove(path);
    Scene* scene = SceneManager::GetActiveScene();
    EXPECT_EQ(scene->Find("Lamp")->GetComponent<Light>()->type, LightType::Spot);
    EXPECT_FLOAT_EQ(scene->Find("Lamp")->GetComponent<Light>()->spotAngle, 50.f);
    EXPECT_EQ(scene->Find("Sun")->GetComponent<Light>()->type, LightType::Directional);
}

// Linear fog runs from 0 at the start to 1 at the end and is clamped outside: (20 - 10) / (30 -
// 10) = 0.5. The exponential modes give 1 - exp(-x), where x is 0.1 * 10 = 1 for the plain one and
// (0.1 * 20)^2 = 4 for the squared one.
TEST(RenderSettingsFog, AmountsFollowEachMode) {
    Environment env;
    EXPECT_FLOAT_EQ(RenderSettings::FogAmount(env, 100.f), 0.f) << "fog off";
    env.fog = true;
    env.fogMode = FogMode::Linear;
    env.fogStartDistance = 10.f;
    env.fogEndDistance = 30.f;
    EXPECT_FLOAT_EQ(RenderSettings::FogAmount(env, 5.f), 0.f);
    EXPECT_FLOAT_EQ(RenderSettings::FogAmount(env, 20.f), 0.5f);
    EXPECT_FLOAT_EQ(RenderSettings::FogAmount(env, 40.f), 1.f);
    env.fogMode = FogMode::Exponential;
    env.fogDensity = 0.1f;
    EXPECT_NEAR(RenderSettings::FogAmount(env, 10.f), 1.f - std::exp(-1.f), 1e-6f);
    env.fogMode = FogMode::ExponentialSquared;
    EXPECT_NEAR(RenderSettings::FogAmount(env, 20.f), 1.f - std::exp(-4.f), 1e-6f);
}

}  // namespace
