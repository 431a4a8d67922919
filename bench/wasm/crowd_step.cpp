// crowd_step.wasm: bench_crowd_step's measurement as WebAssembly, run by node's own WASI
// (bench/wasm_crowd_step.mjs), so the browser build's engine step is timed without a page: the
// real battle scene on the headless backend, a crowd kept fighting, one frame of 1/60 s at a time.
#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/crowd_battle.h"
#include "content/units/unit_content_check.h"
#include "engine/physics/physics_world.h"

#define LANEBOUND_BENCH_EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace {

// What crowd_run leaves for the caller: milliseconds per frame, then the units standing.
struct Figures {
    double meanMs = 0, p50Ms = 0, p90Ms = 0, p99Ms = 0, physicsMs = 0, units = 0;
} g_figures;

double Percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    return sorted[std::min(sorted.size() - 1, static_cast<size_t>(p * static_cast<double>(sorted.size())))];
}

}  // namespace

// Fills a battle with `units` units, then times `frames` engine frames; 0 when it ran, 1 when
// the unit definitions did not load. The figures are at crowd_figures. With `evictMegabytes`,
// that much other memory is written between frames (not timed), as a page drawing between
// frames leaves the step's memory out of the caches: the step then costs what it touches.
LANEBOUND_BENCH_EXPORT(crowd_run) int CrowdRun(int units, int frames, int evictMegabytes) {
    if (content::LoadShippedUnits()) return 1;
    bench::CrowdBattle battle(units);
    battle.FillLanes();
    engine::Engine& eng = battle.eng;
    game::sim::UnitCrowd& crowd = battle.crowd;
    std::vector<unsigned char> other(static_cast<size_t>(std::max(0, evictMegabytes)) << 20);
    engine::PhysicsWorld& physics = eng.physics();
    physics.SetTimed(true);
    std::vector<double> times;
    times.reserve(static_cast<size_t>(std::max(0, frames)));
    double physicsSeconds = 0;
    for (int i = 0; i < frames; ++i) {
        for (size_t at = 0; at < other.size(); at += 64) ++other[at];
        crowd.BeforeFrame();
        const double physicsBefore = physics.simulateSeconds();
        const auto t0 = std::chrono::steady_clock::now();
        eng.Tick(1.0 / 60);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        physicsSeconds += physics.simulateSeconds() - physicsBefore;
    }
    Figures f;
    for (double t : times) f.meanMs += t;
    f.meanMs /= std::max(1, frames);
    f.physicsMs = physicsSeconds * 1e3 / std::max(1, frames);
    std::sort(times.begin(), times.end());
    f.p50Ms = Percentile(times, 0.5);
    f.p90Ms = Percentile(times, 0.9);
    f.p99Ms = Percentile(times, 0.99);
    f.units = crowd.living();
    g_figures = f;
    return 0;
}

LANEBOUND_BENCH_EXPORT(crowd_figures) const double* CrowdFigures() { return &g_figures.meanMs; }
