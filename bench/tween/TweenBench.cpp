// Cost of one tween step over 1,000 running tweens (the goal: at most 50 us a frame), and
// of starting and finishing a batch once the pool is warm.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace {

using namespace engine;

constexpr int kTweens = 1000;
constexpr float kFrame = 1.f / 60.f;

std::vector<Transform*> MakeTargets(int count) {
    Engine::Reset();
    SceneManager::CreateScene("Bench");
    GameObject& parent = GameObject::Create("Parent");
    std::vector<Transform*> targets;
    targets.reserve(count);
    for (int i = 0; i < count; ++i) {
        Transform& t = GameObject::Create("Target").transform();
        if (i % 2 == 1) t.SetParent(&parent.transform());  // world moves under a parent
        targets.push_back(&t);
    }
    return targets;
}

void BM_Step1000LocalMoves(benchmark::State& state) {
    auto targets = MakeTargets(kTweens);
    for (Transform* t : targets)
        Tween::LocalMove(*t, {1.f, 2.f, 3.f}, 1.f).SetLoops(-1, LoopType::Yoyo);
    TweenSystem& tweens = Engine::Get().GetSystem<TweenSystem>();
    for (auto _ : state) tweens.LateTick(kFrame);
    state.counters["tweens"] = tweens.activeCount();
    Engine::Reset();
}
BENCHMARK(BM_Step1000LocalMoves)->Unit(benchmark::kMicrosecond);

// The game's kinds in equal shares: world moves, local moves, rotations, one-axis scales.
void BM_Step1000Mixed(benchmark::State& state) {
    auto targets = MakeTargets(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        Transform& t = *targets[i];
        switch (i % 4) {
            case 0:
                Tween::Move(t, {0.f, -2.f, 0.f}, 0.4f).SetEase(Ease::Flash).SetLoops(-1);
                break;
            case 1:
                Tween::LocalMove(t, {0.f, 0.f, 1.f}, 1.f).SetEase(Ease::InSine).SetLoops(-1);
                break;
            case 2:
                Tween::LocalRotate(t, {90.f, 0.f, 0.f}, 0.4f).SetLoops(-1, LoopType::Yoyo);
                break;
            default:
                Tween::ScaleY(t, 0.5f, 0.5f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
                break;
        }
    }
    TweenSystem& tweens = Engine::Get().GetSystem<TweenSystem>();
    for (auto _ : state) tweens.LateTick(kFrame);
    state.counters["tweens"] = tweens.activeCount();
    Engine::Reset();
}
BENCHMARK(BM_Step1000Mixed)->Unit(benchmark::kMicrosecond);

// Starts 1,000 short tweens and steps them to their end, reusing the warm pool.
void BM_Start1000AndFinish(benchmark::State& state) {
    auto targets = MakeTargets(kTweens);
    TweenSystem& tweens = Engine::Get().GetSystem<TweenSystem>();
    for (auto _ : state) {
        for (Transform* t : targets) Tween::ScaleY(*t, 0.5f, 2.f * kFrame);
        tweens.LateTick(kFrame);
        tweens.LateTick(kFrame);
    }
    Engine::Reset();
}
BENCHMARK(BM_Start1000AndFinish)->Unit(benchmark::kMicrosecond);

}  // namespace
