// The engine's step in the real battle scene with a crowd kept fighting: what the browser's
// crowd page (?units=200) spends outside drawing, measured natively. The scene is the game's
// own (controller, spawn managers, health bars, effects, hit slow-motion and all), filled by the
// same crowd the page uses, so a saving here is a saving there.
//
// BM_CrowdStep/units:N/evict_mb:M: once N units stand on the field, one iteration is one engine
// frame of 1/60 s on the headless backend (input, physics, first ticks, ticks, animation,
// routines, removal), timed alone; the crowd's refills between frames are not timed. With M > 0,
// M megabytes of other memory are written between frames (not timed), as a page or a window
// drawing between frames leaves the step's memory out of the caches: the step then costs what
// it touches, which is the figure the browser's page shows.
//
// Counters, per frame, in milliseconds: frame_ms (also the benchmark's time), physics_ms (the
// fixed steps and the trigger hooks they call), update_ms (the rest).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/crowd_battle.h"
#include "content/units/unit_content_check.h"
#include "engine/physics/physics_world.h"

namespace {

void BM_CrowdStep(benchmark::State& state) {
    if (auto error = content::LoadShippedUnits()) {
        state.SkipWithError(error->Line().c_str());
        return;
    }
    const int n = static_cast<int>(state.range(0));
    std::vector<unsigned char> other(static_cast<size_t>(state.range(1)) << 20);
    bench::CrowdBattle battle(n);
    battle.FillLanes();
    engine::Engine& eng = battle.eng;
    game::sim::UnitCrowd& crowd = battle.crowd;
    engine::PhysicsWorld& physics = eng.physics();
    physics.SetTimed(true);
    double frameSeconds = 0, physicsSeconds = 0;
    for (auto _ : state) {
        for (size_t at = 0; at < other.size(); at += 64) ++other[at];
        crowd.BeforeFrame();
        const double physicsBefore = physics.simulateSeconds();
        const auto t0 = std::chrono::steady_clock::now();
        eng.Tick(1.0 / 60);
        const auto t1 = std::chrono::steady_clock::now();
        const double frame = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(frame);
        frameSeconds += frame;
        physicsSeconds += physics.simulateSeconds() - physicsBefore;
    }
    const double frames = static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["units"] = crowd.living();
    state.counters["frame_ms"] = frameSeconds * 1e3 / frames;
    state.counters["physics_ms"] = physicsSeconds * 1e3 / frames;
    state.counters["update_ms"] = (frameSeconds - physicsSeconds) * 1e3 / frames;
}
// Ten seconds of battle per run: deaths, refills and hit slow-motion come and go within it.
BENCHMARK(BM_CrowdStep)
    ->ArgNames({"units", "evict_mb"})
    ->Args({200, 0})
    ->Args({200, 32})
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
