// Frame dispatch, routine resumption and scene loading costs of the engine core.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/SceneLoader.h"
#include "engine/reflect/TypeRegistry.h"

using namespace engine;

namespace {

// Update does next to nothing, so the frame benchmark measures the cost of dispatch rather than of
// work. The three reflected fields give the loading benchmark a float, an integer and an object
// reference to read.
class Spinner : public Component {
public:
    float angle = 0.f;
    int hits = 0;
    Ref<GameObject> target;
    static void Reflect(TypeBuilder<Spinner>& t) {
        t.Field("angle", &Spinner::angle);
        t.Field("hits", &Spinner::hits);
        t.Field("target", &Spinner::target);
    }
    void Update() override { angle += 0.5f; }
};
// Scene data refers to the component by the name "Spinner", so BigScene depends on this
// registration.
REGISTER_TYPE(Spinner)

void FrameDispatch(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    Engine::Reset();
    SceneManager::CreateScene("Bench");
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) GameObject::Create("o").AddComponent<Spinner>();
    // One untimed frame keeps first-frame work of the new components out of the measurement.
    Engine::Get().Frame(1.f / 60.f);
    for (auto _ : state) Engine::Get().Frame(1.f / 60.f);
    // kIsRate divides the total by the elapsed seconds and kInvert flips it into seconds per
    // component. With 10000 components, 100 iterations in 0.005 s make 2e8 updates per second,
    // which is shown as 5n, or 5 ns.
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(count) * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Engine::Reset();
}
BENCHMARK(FrameDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Loops without end and keeps a reference to the caller's counter, so the routines must be gone
// before that counter is. The Engine::Reset at the end of RoutineWaitAndResume sees to this.
Routine Looping(int& resumes) {
    for (;;) {
        co_await NextFrame();
        ++resumes;
    }
}

// One frame with N routines each waiting one frame: the cost per resumption.
void RoutineWaitAndResume(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    Engine::Reset();
    SceneManager::CreateScene("Bench");
    const int count = static_cast<int>(state.range(0));
    auto& host = GameObject::Create("host").AddComponent<Spinner>();
    int resumes = 0;
    for (int i = 0; i < count; ++i) host.StartRoutine(Looping(resumes));
    // Runs untimed so that getting the routines going is not counted as resumption.
    Engine::Get().Frame(1.f / 60.f);
    for (auto _ : state) Engine::Get().Frame(1.f / 60.f);
    state.counters["ns_per_resume"] =
        benchmark::Counter(static_cast<double>(count) * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Engine::Reset();
}
BENCHMARK(RoutineWaitAndResume)->Arg(10000)->Unit(benchmark::kMicrosecond);

nlohmann::json BigScene(int objects) {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < objects; ++i) {
        std::string id = std::string("o").append(std::to_string(i));
        nlohmann::json o = {{"id", id},
                            {"name", std::string("Object").append(std::to_string(i))},
                            {"position", {i * 0.1, 0, 0}},
                            {"rotation", {0, i % 360, 0}}};
        nlohmann::json c = {{"type", "Spinner"}, {"angle", 1.5}, {"hits", i}};
        // Links the objects in a chain, o1 to o0, o2 to o1 and so on, so that loading has a
        // reference to resolve for all but the first object.
        if (i > 0) c["target"] = {{"ref", std::string("o").append(std::to_string(i - 1))}};
        o["components"] = nlohmann::json::array({c});
        list.push_back(o);
    }
    return {{"objects", list}};
}

void LoadScene5000(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    // The text is built once, outside the timing. Parsing it happens inside the loop, so the
    // result covers the engine reset, the JSON parse and the creation of the objects.
    std::string text = BigScene(5000).dump();
    for (auto _ : state) {
        Engine::Reset();
        Scene scene("Big", "");
        std::vector<GameObject*> roots;
        std::string error;
        nlohmann::json doc = nlohmann::json::parse(text);
        bool ok = SceneLoader::LoadJson(doc, "big.json", scene, roots, error);
        if (!ok) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(roots.data());
        // Destroying the 5000 objects is kept off the clock, and happens while the scene they were
        // loaded into still exists.
        state.PauseTiming();
        for (GameObject* r : roots) Destroy(r);
        state.ResumeTiming();
    }
    Engine::Reset();
}
BENCHMARK(LoadScene5000)->Unit(benchmark::kMillisecond);

}  // namespace
