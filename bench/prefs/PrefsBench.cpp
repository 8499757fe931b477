// Cost of one committed preference write and of one read, on a store in a scratch folder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/prefs/Preferences.h"

namespace {

using engine::Preferences;

// Keeps the player's own store out of the measurements: each benchmark starts a fresh store
// in the temporary folder and removes it afterwards.
class ScratchStore {
public:
    ScratchStore() {
        std::filesystem::remove_all(dir_);
        Preferences::Open(dir_ / "prefs.sqlite");
    }
    ~ScratchStore() {
        Preferences::Close();
        std::filesystem::remove_all(dir_);
    }
    ScratchStore(const ScratchStore&) = delete;
    ScratchStore& operator=(const ScratchStore&) = delete;

private:
    const std::filesystem::path dir_ = std::filesystem::temp_directory_path() / "bench-prefs";
};

void BM_SetInt(benchmark::State& state) {
    ScratchStore store;
    int value = 0;
    for (auto _ : state) Preferences::SetInt("Level", ++value);
}
BENCHMARK(BM_SetInt);

void BM_SetString(benchmark::State& state) {
    ScratchStore store;
    int value = 0;
    for (auto _ : state) Preferences::SetString("name", "player " + std::to_string(++value));
}
BENCHMARK(BM_SetString);

void BM_GetInt(benchmark::State& state) {
    ScratchStore store;
    Preferences::SetInt("Level", 3);
    for (auto _ : state) benchmark::DoNotOptimize(Preferences::GetInt("Level"));
}
BENCHMARK(BM_GetInt);

void BM_GetIntMissing(benchmark::State& state) {
    ScratchStore store;
    for (auto _ : state) benchmark::DoNotOptimize(Preferences::GetInt("absent", 1));
}
BENCHMARK(BM_GetIntMissing);

}  // namespace
