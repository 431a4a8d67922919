// A whole frame of the crowded battle as the browser's page runs it: the engine's step, then the
// world's and the interface's draw lists. The page's figure is the sum of the two, and what it
// pays for is mostly how much memory the frame touches (the browser's rasteriser empties the
// caches between frames), so with evict_mb > 0 that many megabytes of other memory are written
// between frames, untimed.
//
// BM_CrowdFrame/units:N/evict_mb:M: once the crowd stands on the field (ten seconds), one
// iteration is one frame of 1/60 s; 1800 of them, the same thirty seconds in every run.
// Counters, per frame, in microseconds: step_us and build_us. The label is the digest of the
// 1800 draw lists (bench/draw_list_digest.h): a change that must not alter the picture leaves it
// as it was, whatever the eviction. Compare the digests of runs that are each their process's
// first battle (one --benchmark_filter=evict_mb:0/ per run): a later battle of the same process
// does not play the same frames (the second case's digest differs when both run in one).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <vector>

#include "bench/crowd_battle.h"
#include "bench/draw_list_digest.h"
#include "content/units/unit_content_check.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"

namespace {

struct FrameTimes {
    double step, build;
};

// One measured frame, a function of its own so that a profiler can count it alone
// (valgrind --tool=callgrind --toggle-collect='*MeasuredFrame*').
[[gnu::noinline]] FrameTimes MeasuredFrame(engine::Engine& eng, engine::DrawList& list) {
    const auto t0 = std::chrono::steady_clock::now();
    eng.Tick(1.0 / 60);
    const auto t1 = std::chrono::steady_clock::now();
    list.Clear();
    eng.render().Build(list);
    eng.ui().Build(list);
    const auto t2 = std::chrono::steady_clock::now();
    return {std::chrono::duration<double>(t1 - t0).count(), std::chrono::duration<double>(t2 - t1).count()};
}

void BM_CrowdFrame(benchmark::State& state) {
    if (auto error = content::LoadShippedUnits()) {
        state.SkipWithError(error->Line().c_str());
        return;
    }
    std::vector<unsigned char> other(static_cast<size_t>(state.range(1)) << 20);
    bench::CrowdBattle battle(static_cast<int>(state.range(0)));
    engine::Engine& eng = battle.eng;
    game::sim::UnitCrowd& crowd = battle.crowd;
    eng.SetBeforeFrame([&crowd] { crowd.BeforeFrame(); });
    for (int i = 0; i < 600; ++i) eng.Tick(1.0 / 60);
    engine::DrawList list;
    bench::DrawListDigest digest;
    double stepSeconds = 0, buildSeconds = 0;
    for (auto _ : state) {
        for (size_t at = 0; at < other.size(); at += 64) ++other[at];
        const FrameTimes t = MeasuredFrame(eng, list);
        state.SetIterationTime(t.step + t.build);
        stepSeconds += t.step;
        buildSeconds += t.build;
        digest.Add(list);
    }
    const double frames = static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["units"] = crowd.living();
    state.counters["step_us"] = stepSeconds * 1e6 / frames;
    state.counters["build_us"] = buildSeconds * 1e6 / frames;
    char label[40];
    std::snprintf(label, sizeof label, "draws %016" PRIx64, digest.value());
    state.SetLabel(label);
}
BENCHMARK(BM_CrowdFrame)
    ->ArgNames({"units", "evict_mb"})
    ->Args({200, 0})
    ->Args({200, 32})
    ->Iterations(1800)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
