// Cost of a battle lane full of real units, and what one unit costs in memory.
//
// BM_UnitsFighting/N: N units from the real templates (half a side, on the three lanes, about one
// of each side per world unit of lane with five more at each end, both sides spread over the
// whole lane) walk at each other and fight; every unit that dies or walks off its lane is
// replaced by a new one somewhere on the lane, so the number of units and the mix of walking and
// fighting stay steady however long the run (bench/battle_lane.h). One iteration is one
// whole engine frame of 1/60 s (physics, first ticks, unit ticks, animation, routines, removal),
// timed alone; the refills between frames are not timed. Hit slow-motion is taken out of the
// definitions so that every frame runs a full physics step: the dearest case.
//
// BM_ShellsInFlight/N: the same lane of 200 units with N projectiles always in flight.
//
// BM_UnitMemory: heap bytes one unit's object tree holds once it has taken its first tick,
// counted by this program's operator new (game and engine objects) and by mallinfo2 (which also
// sees what is allocated without it).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "bench/battle_lane.h"
#include "content/units/projectile_templates.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/battle/units/shell_manager.h"

// ---- allocation counting ------------------------------------------------------------------

namespace {
std::atomic<long long> g_liveBytes{0};
}

void* operator new(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    g_liveBytes.fetch_add(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
    return p;
}
void operator delete(void* p) noexcept {
    if (!p) return;
    g_liveBytes.fetch_sub(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

using bench::kLaneY;
using bench::Lane;

void BM_UnitsFighting(benchmark::State& state) {
    Lane lane;
    const int n = static_cast<int>(state.range(0));
    // About one unit of each side per world unit of lane, five more world units at each end.
    bench::Roster roster(lane, n, 5.0f);
    for (int i = 0; i < 600; ++i) {  // ten seconds of battle to reach the steady state
        lane.eng.Advance(1);
        roster.Refill();
    }
    const long long refillsBefore = roster.refills;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        lane.eng.Tick(1.0 / 60);
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        roster.Refill();
    }
    state.counters["units"] = static_cast<double>(n);
    state.counters["engaged"] = static_cast<double>(roster.Engaged());
    state.counters["pairs"] = static_cast<double>(lane.eng.physics().touchingPairCount());
    state.counters["deaths_per_s"] = static_cast<double>(roster.refills - refillsBefore) * 60.0 /
                                     static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_UnitsFighting)->Arg(200)->Arg(2000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_UnitMemory(benchmark::State& state) {
    Lane lane;
    constexpr int kUnits = 1000;
    double newPerUnit = 0, mallocPerUnit = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<engine::GameObject*> made;
        lane.eng.Advance(1);
        const long long before = g_liveBytes.load();
        const size_t mallocBefore = mallinfo2().uordblks;
        state.ResumeTiming();
        for (int i = 0; i < kUnits; ++i) made.push_back(&lane.Spawn(i % 2 == 0, i % 3, static_cast<float>(i % 2 ? 500 + i : -500 - i)));
        lane.eng.Advance(1);  // first ticks: stats, perk lists, spawn sounds
        state.PauseTiming();
        newPerUnit = static_cast<double>(g_liveBytes.load() - before) / kUnits;
        mallocPerUnit = (static_cast<double>(mallinfo2().uordblks) - static_cast<double>(mallocBefore)) / kUnits;
        for (engine::GameObject* o : made) lane.scene->Destroy(*o);
        lane.eng.Advance(1);
        state.ResumeTiming();
    }
    state.counters["new_bytes_per_unit"] = newPerUnit;
    state.counters["heap_bytes_per_unit"] = mallocPerUnit;
}
BENCHMARK(BM_UnitMemory)->Iterations(3)->Unit(benchmark::kMillisecond);

// BM_ShellsInFlight/N/landing: N projectiles in flight over 200 fighting units (as in
// BM_UnitsFighting), half of each side, spread over the three lanes and fired by live units of
// their side; every projectile that goes is replaced by a new one somewhere on the lane, so N are
// always flying. landing 1: they strike the opposing units they meet and land their shooters'
// blows (about 1500 landings a second: every landing's removal, the replacement's first tick and
// the deaths the blows cause are in the frame). landing 0: the same shots meet nothing, which is
// the cost of flight alone. One iteration is one whole engine frame, timed alone; N = 0 is the
// lane without projectiles.
void BM_ShellsInFlight(benchmark::State& state) {
    Lane lane;
    constexpr int kUnits = 200;
    const int shells = static_cast<int>(state.range(0));
    const bool landing = state.range(1) != 0;
    lane.SizeFor(kUnits, 5.0f);
    struct Slot {
        engine::Ref<game::UnitManager> unit;
        bool ally;
        int lane;
    };
    std::vector<Slot> units;
    for (int i = 0; i < kUnits; ++i) {
        const bool ally = i % 2 == 0;
        const int l = (i / 2) % 3;
        units.push_back({lane.Spawn(ally, l, lane.Along()).GetComponent<game::UnitManager>(), ally, l});
    }
    const engine::GameObject* arrow = content::FindProjectileTemplate("Arrow");
    std::vector<engine::Ref<game::ShellManager>> flying(static_cast<size_t>(shells));
    long long fired = 0;
    auto refill = [&] {
        for (Slot& s : units) {
            game::UnitManager* u = s.unit.get();
            if (u && !u->IsDead && std::abs(u->transform().position().x) <= lane.halfLane + 1) continue;
            if (u && !u->IsDead) u->Destroy();
            s.unit = lane.Spawn(s.ally, s.lane, lane.Along()).GetComponent<game::UnitManager>();
        }
        for (size_t i = 0; i < flying.size(); ++i) {
            if (flying[i].get()) continue;
            const bool ally = i % 2 == 0;
            const int l = static_cast<int>(i / 2 % 3);
            // A live unit of the shot's side, looked for from a random place in the list.
            game::UnitManager* shooter = nullptr;
            const size_t from = lane.rng() % units.size();
            for (size_t n = 0; n < units.size() && !shooter; ++n) {
                const Slot& s = units[(from + n) % units.size()];
                if (s.ally == ally) shooter = s.unit.get();
            }
            engine::GameObject& o = lane.scene->Instantiate(*arrow, engine::Vec3{lane.Along(), kLaneY[l] + 0.4f, 0});
            auto* shell = o.GetComponent<game::ShellManager>();
            static const game::UnitKind kArcher = game::UnitKind::Of("Archer");
            shell->SetStats(ally, shooter ? shooter->kind : kArcher, shooter);
            if (!landing) o.GetComponent<engine::Collider>()->maskBits = 0;
            flying[i] = shell;
            ++fired;
        }
    };
    for (int i = 0; i < 600; ++i) {  // ten seconds of battle to reach the steady state
        lane.eng.Advance(1);
        refill();
    }
    const long long firedBefore = fired;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        lane.eng.Tick(1.0 / 60);
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        refill();
    }
    state.counters["units"] = kUnits;
    state.counters["landed_or_expired_per_s"] = static_cast<double>(fired - firedBefore) * 60.0 /
                                                static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_ShellsInFlight)
    ->Args({0, 0})
    ->Args({500, 0})
    ->Args({500, 1})
    ->ArgNames({"shells", "landing"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
