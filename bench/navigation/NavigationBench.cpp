// Navigation costs on a 100 x 100 m level strewn with obstacles: baking it, planning a path
// across it (goal: 1 ms), and stepping 100 walking agents (goal: 50 us per frame).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/navigation/GridBaker.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationSystem.h"

namespace {

using namespace engine;

NavSettings BenchSettings() {
    NavSettings s;
    s.walkableLayers = LayerMask::Of(0);
    return s;
}

// A floor with 250 crates and walls of 1 to 6 m, away from the corners where paths start.
std::vector<NavShape> Level() {
    std::vector<NavShape> shapes{NavShape::Box({0, -0.5f, 0}, {100, 1, 100}, true)};
    std::mt19937 rng(42);
    std::uniform_real_distribution<float> place(-44.f, 44.f), size(1.f, 6.f), thin(0.3f, 1.f);
    for (int i = 0; i < 250; ++i) {
        float x = place(rng), z = place(rng);
        bool wall = i % 3 == 0;
        Vec3 extent = wall ? Vec3(size(rng), 3, thin(rng)) : Vec3(size(rng), 2, size(rng));
        if (wall && i % 2) std::swap(extent.x, extent.z);
        shapes.push_back(NavShape::Box({x, extent.y * 0.5f, z}, extent, false));
    }
    return shapes;
}

void Prepare() {
    Engine::Reset();
    SceneManager::CreateScene("Bench");
    NavMesh::SetSettings(BenchSettings());
    NavMesh::Bake(Level());
}

void BM_BakeLevel(benchmark::State& state) {
    std::vector<NavShape> shapes = Level();
    NavSettings settings = BenchSettings();
    for (auto _ : state) benchmark::DoNotOptimize(BakeGrid(shapes, settings));
}
BENCHMARK(BM_BakeLevel)->Unit(benchmark::kMillisecond);

// Arg: which crossing. Corner to corner, the other diagonal, west to east, south to north.
void BM_PathAcrossLevel(benchmark::State& state) {
    Prepare();
    const Vec3 ends[][2] = {
        {{-47, 0, -47}, {47, 0, 47}},
        {{47, 0, -47}, {-47, 0, 47}},
        {{-47, 0, 0}, {47, 0, 3}},
        {{0, 0, -47}, {-5, 0, 47}},
    };
    const Vec3* pair = ends[state.range(0)];
    NavPath path;
    for (auto _ : state) {
        path = NavMesh::CalculatePath(pair[0], pair[1]);
        benchmark::DoNotOptimize(path.corners.data());
    }
    state.counters["found"] = path.valid();
    state.counters["metres"] = path.Length();
    Engine::Reset();
}
BENCHMARK(BM_PathAcrossLevel)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// 100 agents walking across the level; each benchmark iteration is one frame's agent step.
void BM_HundredAgentsFrame(benchmark::State& state) {
    Prepare();
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> across(-45.f, 45.f);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 100; ++i) {
        GameObject& o = GameObject::Create("Agent");
        o.transform().SetPosition({-47.f, 0.f, across(rng)});
        auto& agent = o.AddComponent<NavMeshAgent>();
        agents.push_back(&agent);
    }
    Engine::Get().Frame(1.f / 60.f);
    for (NavMeshAgent* agent : agents) agent->SetDestination({47.f, 0.f, across(rng)});
    Engine::Get().Frame(1.f / 60.f);  // plans every path
    auto& navigation = Engine::Get().GetSystem<NavigationSystem>();
    for (auto _ : state) navigation.BeginFrame();
    int walking = 0;
    for (NavMeshAgent* agent : agents) walking += agent->velocity() != Vec3(0.f);
    state.counters["walking"] = walking;
    Engine::Reset();
}
// 1000 frames at 3.5 m/s is 58 m: every agent is still on its way when the run ends.
BENCHMARK(BM_HundredAgentsFrame)->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
