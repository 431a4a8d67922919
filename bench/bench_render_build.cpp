// Building a frame's draw list. It runs every frame before the backend draws, so the goal is
// well under 1 ms for the world and the interface together.
//
// BM_BuildDrawList: 300 still units of six body parts each (1800 sprites, sorted by depth) and
// an interface of 60 labelled buttons, the same scene every frame.
// BM_BuildDrawListCrowd: the battle scene with 200 units fighting (the game's --units 200: the
// shipped rigs and their animations, hits, effects, coins and dying units). Every iteration runs
// one engine frame of 1/60 s first, untimed (1800 of them, the same in every run), so each Build
// sees what a game frame changed; the time is the world's draw list and the interface's, as the
// game builds them.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/crowd_battle.h"
#include "content/units/unit_content_check.h"

#include "engine/core/scene.h"
#include "engine/engine.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprite_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace {

// Builds the whole scene from nothing and is handed to the scene manager as the builder of scene
// 0, so LoadSceneNow is what makes it run.
void BuildScene(engine::Scene& scene) {
    using namespace engine;
    const char* parts[] = {"Torso", "Head", "ArmL", "ArmR", "LegL", "LegR"};
    for (const char* part : parts) {
        const std::string name = std::string("Bench/") + part;
        // The sprite store is reached through static calls and the benchmark library may run the
        // benchmark function several times, so a picture that is already there is not drawn again.
        if (!Sprites::Has(name))
            Sprites::Generate(name, 48, 48, [](CanvasPainter& p) { p.FillCircle({24, 24}, 20, {}); });
    }
    scene.CreateObject("Camera").AddComponent<Camera>().transform().localPosition = {0, 0, -10};
    for (int u = 0; u < 300; ++u) {
        GameObject& unit = scene.CreateObject("Unit");
        // Thirty columns, three rows and three depths. Unit 95 lands in column 5 at x = -6, row 0
        // at y = -2 and depth 2. The pattern repeats after 90 units, so the 300 units stack three
        // or four to a spot and the depth sort meets many equal keys.
        unit.transform().localPosition = {float(u % 30) * 0.6f - 9, float(u / 30 % 3) * 2 - 2, float(u % 3)};
        for (int i = 0; i < 6; ++i) {
            GameObject& part = scene.CreateObject(parts[i], &unit);
            // The six parts span only 0.05 in depth while units stand whole steps apart, so the
            // parts of units at different depths do not interleave.
            part.transform().localPosition = {0.1f * i, 0.2f * i, -0.01f * i};
            part.transform().localRotation = 10.0f * i;
            part.AddComponent<SpriteRenderer>(Sprites::Get(std::string("Bench/") + parts[i]));
        }
    }
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<ui::Canvas>();
    for (int b = 0; b < 60; ++b) {
        GameObject& button = scene.CreateObject("Button", &canvas);
        auto& r = button.AddComponent<ui::RectTransform>();
        r.SetAnchor({0, 0});
        // A grid of ten columns and six rows: button 37 is in column 7, row 3, at (900, 360).
        r.SetAnchoredPosition({float(b % 10) * 120 + 60, float(b / 10) * 100 + 60});
        button.AddComponent<ui::Image>();
        button.AddComponent<ui::Button>();
        GameObject& caption = scene.CreateObject("Caption", &button);
        caption.AddComponent<ui::RectTransform>().StretchToParent();
        caption.AddComponent<ui::Label>("Card " + std::to_string(b));
    }
}

void BM_BuildDrawList(benchmark::State& state) {
    engine::HeadlessPlatform platform;
    engine::Engine eng(platform, nullptr);
    eng.scenes().Register(0, "Bench", BuildScene);
    eng.scenes().LoadSceneNow(0);
    engine::DrawList list;
    for (auto _ : state) {
        // One list serves every iteration and the clear is timed with the two builds. No engine
        // tick runs in the loop, so nothing here moves the scene between iterations.
        list.Clear();
        eng.render().Build(list);
        eng.ui().Build(list);
        benchmark::DoNotOptimize(list.worldQuads.data());
    }
    // The sizes come from the last iteration's list. They show whether a change in time is really
    // a change in the amount drawn.
    state.counters["world_quads"] = double(list.worldQuads.size());
    state.counters["world_batches"] = double(list.worldBatches.size());
    state.counters["ui_commands"] = double(list.uiCommands.size());
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

void BM_BuildDrawListCrowd(benchmark::State& state) {
    if (auto error = content::LoadShippedUnits()) {
        state.SkipWithError(error->Line().c_str());
        return;
    }
    bench::CrowdBattle battle(200);
    engine::Engine& eng = battle.eng;
    game::sim::UnitCrowd& crowd = battle.crowd;
    eng.SetBeforeFrame([&crowd] { crowd.BeforeFrame(); });
    // Ten seconds: the crowd stands and fights on every lane.
    for (int i = 0; i < 600; ++i) eng.Tick(1.0 / 60);
    engine::DrawList list;
    for (auto _ : state) {
        eng.Tick(1.0 / 60);
        const auto t0 = std::chrono::steady_clock::now();
        list.Clear();
        eng.render().Build(list);
        eng.ui().Build(list);
        benchmark::DoNotOptimize(list.worldQuads.data());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["units"] = crowd.living();
    state.counters["sprites"] = double(eng.render().spriteCount());
    state.counters["world_quads"] = double(list.worldQuads.size());
    state.counters["world_batches"] = double(list.worldBatches.size());
    state.counters["ui_commands"] = double(list.uiCommands.size());
}
// A fixed count, so that every run times the same thirty seconds of the same battle.
BENCHMARK(BM_BuildDrawListCrowd)->Iterations(1800)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
