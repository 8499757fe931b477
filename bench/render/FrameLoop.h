// What the render benchmarks share: an offscreen 1280 x 720 display wired to a fresh engine,
// and the timed loop of frames with its counters (frames per second, draw calls, peak memory).
#pragma once

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"

namespace bench_render {

// Null, with the benchmark skipped, when this machine has no GL context to give.
inline std::unique_ptr<engine::Display> OpenDisplay(benchmark::State& state) {
    engine::DisplayOptions options;
    options.offscreen = true;
    options.width = 1280;
    options.height = 720;
    std::string error;
    std::unique_ptr<engine::Display> display = engine::Display::Open(options, error);
    if (!display) {
        state.SkipWithError(("no OpenGL context: " + error).c_str());
        return nullptr;
    }
    engine::Engine::Reset();
    engine::Engine::Get().GetSystem<engine::RenderSystem>().SetDisplay(display.get());
    return display;
}

inline void DrawFrame(engine::Display& display) {
    engine::Engine::Get().Frame(1.f / 60.f);
    display.Present();  // waits for the software renderer to finish the frame
}

// `warmUp` untimed frames first (buffers, shader variants' first use), then the timed ones.
inline void TimeFrames(benchmark::State& state, engine::Display& display, int warmUp) {
    for (int i = 0; i < warmUp; ++i) DrawFrame(display);
    for (auto _ : state) DrawFrame(display);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = display.drawCalls();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.SetLabel(display.description());
    engine::Engine::Reset();
}

}  // namespace bench_render
