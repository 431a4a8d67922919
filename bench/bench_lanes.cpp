// How the cost of a battle frame grows with the number of units on the three lanes.
//
// BM_LanesFighting/N: N real units fighting (see battle_lane.h: half a side, spread over the
// three lanes, refilled as they die). The lanes are exactly as long as N needs for one unit of
// each side per world unit, no margin at the ends, so the density (and with it the share of
// units in a fight, the pairs per unit and the deaths per unit) is the same for every N: a frame
// that costs N times more for N times the units is the linear ideal. One iteration is one whole headless
// engine frame of 1/60 s (physics, first ticks, unit ticks, animation, routines, removal), timed
// alone; the refills between frames are not timed.
//
// Counters, per frame, in milliseconds:
//   frame_ms    the whole frame (also the benchmark's time);
//   physics_ms  the physics part: the fixed step and the trigger hooks it calls (the
//               units' OnTriggerEnter/Stay/Exit are game code but run inside it);
//   update_ms   everything else: frame_ms - physics_ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "bench/battle_lane.h"
#include "engine/physics/physics_world.h"

namespace {

void BM_LanesFighting(benchmark::State& state) {
    bench::Lane lane;
    const int n = static_cast<int>(state.range(0));
    bench::Roster roster(lane, n, 0.0f);
    engine::PhysicsWorld& physics = lane.eng.physics();
    physics.SetTimed(true);
    // Five seconds of battle: the first fights are over and deaths and refills run steadily.
    for (int i = 0; i < 300; ++i) {
        lane.eng.Advance(1);
        roster.Refill();
    }
    const long long refillsBefore = roster.refills;
    double frameSeconds = 0, physicsSeconds = 0;
    for (auto _ : state) {
        const double physicsBefore = physics.simulateSeconds();
        const auto t0 = std::chrono::steady_clock::now();
        lane.eng.Tick(1.0 / 60);
        const auto t1 = std::chrono::steady_clock::now();
        const double frame = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(frame);
        frameSeconds += frame;
        physicsSeconds += physics.simulateSeconds() - physicsBefore;
        roster.Refill();
    }
    const double frames = static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["units"] = n;
    state.counters["engaged"] = roster.Engaged();
    state.counters["pairs"] = static_cast<double>(physics.touchingPairCount());
    state.counters["deaths_per_s"] = static_cast<double>(roster.refills - refillsBefore) * 60.0 / frames;
    state.counters["frame_ms"] = frameSeconds * 1e3 / frames;
    state.counters["physics_ms"] = physicsSeconds * 1e3 / frames;
    state.counters["update_ms"] = (frameSeconds - physicsSeconds) * 1e3 / frames;
}

}  // namespace

// Each size runs once, for a fixed number of frames (a second or so of work, at least two seconds
// of battle): the setup and the warm-up are dear with thousands of units and are not repeated.
int main(int argc, char** argv) {
    for (int units : {100, 500, 1000, 2000, 5000})
        benchmark::RegisterBenchmark("BM_LanesFighting", BM_LanesFighting)
            ->Arg(units)
            ->Iterations(std::max(120, 240000 / units))
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
