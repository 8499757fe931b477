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
