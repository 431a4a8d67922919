// Cost of one engine frame with many behaviours ticking and many routines waiting.
#include <benchmark/benchmark.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/engine.h"
#include "engine/platform/headless/headless_platform.h"

namespace {

// Each object carries one cheap Update() and one routine that stays suspended, so n objects give a
// frame n ticks and n waiting routines to handle.
class Walker : public engine::BehaviourOf<Walker> {
public:
    float x = 0;
    void Start() override { StartRoutine(Cooldown()); }
    void Update() override { x += 0.01f; }

private:
    engine::Routine Cooldown() {
        for (;;) co_await engine::WaitSeconds(1000.0f);  // waits the whole run
    }
};

void BM_FrameWithBehavioursAndRoutines(benchmark::State& state) {
    engine::HeadlessPlatform platform;
    engine::Engine eng(platform, nullptr);
    eng.scenes().Register(0, "Bench", [](engine::Scene&) {});
    engine::Scene& scene = eng.scenes().LoadSceneNow(0);
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) scene.CreateObject("walker").AddComponent<Walker>();
    // Two frames run ahead of the timed loop, so the walkers' first-frame work stays out of the
    // measurement.
    eng.Advance(2);
    for (auto _ : state) eng.Tick(1.0 / 60);
    // Read after the loop, the counters show how many behaviours and waiting routines the measured
    // time really covers.
    state.counters["behaviours"] = static_cast<double>(scene.behaviourCount());
    state.counters["routines"] = static_cast<double>(eng.routines().waitingCount());
}
BENCHMARK(BM_FrameWithBehavioursAndRoutines)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
