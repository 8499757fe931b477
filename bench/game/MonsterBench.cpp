// A stress level, headless: the shipped level with 20 monsters patrolling its route and
// 1,000 valuables lying about. Three figures: the whole frame, the monsters' vision tests
// alone and the navigation step alone (every agent planning and moving), each the average
// time of one frame's worth, so the last two read as shares of the first.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/prefs/Preferences.h"
#include "engine/reflect/Instantiate.h"
#include "game/enemy/AI_Manager.h"
#include "game/enemy/PatrolState.h"

using namespace engine;

namespace {

constexpr int kMonsters = 20;
constexpr int kValuables = 1000;
constexpr float kDt = 1.f / 60.f;

// Floor areas clear of walls, as x and z ranges: the hall, then the three rooms.
struct Area {
    float x0, x1, z0, z1;
};
constexpr Area kAreas[] = {
    {-13.5f, 13.5f, -16.f, -7.f},
    {-14.f, -6.f, -5.f, 7.f},
    {-4.f, 4.f, -5.f, 7.f},
    {6.f, 14.f, -5.f, 7.f},
};

class StressLevel {
public:
    bool Load(std::string& error) {
        Paths::SetAssets(std::filesystem::path(PROJECT_SOURCE_DIR) / "assets");
        prefs_ = std::filesystem::temp_directory_path() / "bench-monsters-prefs.sqlite";
        std::filesystem::remove(prefs_);
        Preferences::Open(prefs_);
        Engine::Reset();
        if (!SceneManager::LoadScene("GamePlay", &error)) return false;
        Scene& scene = *SceneManager::GetActiveScene();
        GameObject* monster = scene.Find("Monster");
        GameObject* valuable = scene.Find("Env/Old Radio");
        GameObject* player = scene.Find("Player");
        if (!monster || !valuable || !player) {
            error = "the level lacks its monster, a valuable or the player";
            return false;
        }
        // The player waits in the west room's far corner, out of every monster's sight.
        player->transform().SetPosition({-13.f, 0.05f, 6.f});
        managers_.push_back(monster->GetComponent<AI_Manager>());
        for (int i = 1; i < kMonsters; ++i) {
            const Vec3 at = {-8.f + 0.9f * static_cast<float>(i), 0.f, -10.f - (i % 3)};
            GameObject* copy = Instantiate(*monster, at);
            if (!copy) {
                error = "cannot clone the monster";
                return false;
            }
            copy->GetComponent<PatrolState>()->_currentWaypointIndex = i % 4;
            managers_.push_back(copy->GetComponent<AI_Manager>());
        }
        int placed = 0;
        for (const Area& a : kAreas)
            for (float z = a.z0; z <= a.z1 && placed < kValuables; z += 0.75f)
                for (float x = a.x0; x <= a.x1 && placed < kValuables; x += 0.75f, ++placed)
                    Instantiate(*valuable, Vec3(x, 0.25f, z));
        if (placed < kValuables) {
            error = "the areas hold too few valuables";
            return false;
        }
        // Let the bodies settle and every monster leave its idle state.
        for (int i = 0; i < 240; ++i) Engine::Get().Frame(kDt);
        return true;
    }
    ~StressLevel() {
        Engine::Reset();
        Preferences::Close();
        std::filesystem::remove(prefs_);
    }
    const std::vector<AI_Manager*>& managers() const { return managers_; }

private:
    std::filesystem::path prefs_;
    std::vector<AI_Manager*> managers_;
};

void MonstersFrame(benchmark::State& state) {
    StressLevel level;
    std::string error;
    if (!level.Load(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) Engine::Get().Frame(kDt);
}
BENCHMARK(MonstersFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);

void MonstersVisionPerFrame(benchmark::State& state) {
    StressLevel level;
    std::string error;
    if (!level.Load(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state)
        for (AI_Manager* m : level.managers()) m->DetectEnemy();
}
BENCHMARK(MonstersVisionPerFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// The navigation step on its own, between untimed frames: every agent moving along its
// path, and with `replan` every agent also planning a fresh path, as a chase does.
void MonstersNavigation(benchmark::State& state, bool replan) {
    StressLevel level;
    std::string error;
    if (!level.Load(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    NavigationSystem& navigation = Engine::Get().GetSystem<NavigationSystem>();
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Engine::Get().Frame(kDt);
        ++frame;
        if (replan)
            for (size_t i = 0; i < level.managers().size(); ++i) {
                AI_Manager* m = level.managers()[i];
                const auto& route = m->patrolState->_Waypoints;
                if (m->agent && !route.empty())
                    m->agent->SetDestination(route[(frame + i) % route.size()]->position());
            }
        state.ResumeTiming();
        navigation.BeginFrame();
    }
}
void MonstersNavigationPerFrame(benchmark::State& state) {
    MonstersNavigation(state, false);
}
void MonstersNavigationReplanningPerFrame(benchmark::State& state) {
    MonstersNavigation(state, true);
}
BENCHMARK(MonstersNavigationPerFrame)->Iterations(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(MonstersNavigationReplanningPerFrame)->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
