// Cost of one committed preference write and of one read, on a store in a scratch folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"

namespace {

using engine::Preferences;

void BM_SetInt(benchmark::State& state) {
    int value = 0;
    for (auto _ : state) Preferences::SetInt("Level", ++value);
}
BENCHMARK(BM_SetInt);

void BM_SetString(benchmark::State& state) {
    int value = 0;
    for (auto _ : state) Preferences::SetString("name", "player " + std::to_string(++value));
}
BENCHMARK(BM_SetString);

void BM_GetInt(benchmark::State& state) {
    Preferences::SetInt("Level", 3);
    for (auto _ : state) benchmark::DoNotOptimize(Preferences::GetInt("Level"));
}
BENCHMARK(BM_GetInt);

void BM_GetIntMissing(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Preferences::GetInt("absent", 1));
}
BENCHMARK(BM_GetIntMissing);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetEchoToStderr(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-prefs-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    const std::filesystem::path dir = pattern;
    if (!Preferences::Open(dir / "prefs.sqlite")) return 1;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    Preferences::Close();
    std::filesystem::remove_all(dir);
    return 0;
}
