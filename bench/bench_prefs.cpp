// The frame loop flushes the preferences at the end of any frame that changed them, so a flush
// of a realistic store (about a hundred keys) must stay well under a frame: the goal is 2 ms.
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/prefs/file_prefs_storage.h"
#include "engine/prefs/prefs_file_format.h"
#include "engine/prefs/prefs_store.h"

namespace {

constexpr int kKeys = 100;

std::filesystem::path BenchDir() {
    return std::filesystem::temp_directory_path() / ("lanebound-bench-prefs-" + std::to_string(::getpid()));
}

void FillStore(engine::PrefsStore& store, int32_t round) {
    // Roughly the game's mix: counters and unit levels as integers, slots and language as text.
    for (int i = 0; i < kKeys; ++i) {
        const std::string key = "Unit Kind " + std::to_string(i);
        if (i % 4 == 0) {
            store.SetString(key, "Snowguy Range " + std::to_string(round));
        } else {
            store.SetInt(key, round * kKeys + i);
        }
    }
}

void BM_FlushHundredDirtyKeys(benchmark::State& state) {
    const auto dir = BenchDir();
    std::filesystem::remove_all(dir);
    engine::PrefsStore store = engine::OpenPrefsFolder(dir);
    int32_t round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FillStore(store, ++round);
        state.ResumeTiming();
        if (!store.Flush()) state.SkipWithError("flush failed");
    }
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(dir / "prefs"));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FlushHundredDirtyKeys)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same without the disk, to show how much of a flush is encoding.
void BM_EncodeHundredKeys(benchmark::State& state) {
    engine::PrefsEntries entries;
    for (int i = 0; i < kKeys; ++i) entries["Unit Kind " + std::to_string(i)] = int32_t{i * 1000};
    for (auto _ : state) benchmark::DoNotOptimize(engine::EncodePrefsFile(entries));
}
BENCHMARK(BM_EncodeHundredKeys)->Unit(benchmark::kMicrosecond);

void BM_OpenHundredKeys(benchmark::State& state) {
    const auto dir = BenchDir();
    std::filesystem::remove_all(dir);
    {
        engine::PrefsStore store = engine::OpenPrefsFolder(dir);
        FillStore(store, 1);
        store.Flush();
    }
    for (auto _ : state) benchmark::DoNotOptimize(engine::OpenPrefsFolder(dir).KeyCount());
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_OpenHundredKeys)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
