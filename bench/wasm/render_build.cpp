// lanebound-render-bench.wasm: the draw list's build of a crowded battle in WebAssembly, timed
// inside the module, for bench/wasm_render_build.mjs. The browser page's own figure
// (bench/web_page.mjs) counts in the page's 0.1 ms clock steps and moves with the machine's load;
// this one times the same code on its own, frame by frame, without the page around it.
//
// The battle is the game's --units crowd at a phone's pixels held sideways. Each frame runs the
// engine's tick (untimed), then builds the world's and the interface's draw lists (timed apart).
// With `cold` set, a 32 MB sweep between the tick and the build leaves the caches as a page's
// frame leaves them (the browser rasterises millions of pixels in between).
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/crowd_battle.h"
#include "content/units/unit_content_check.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"

#define RENDER_BENCH_EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace {

struct Battle : bench::CrowdBattle {
    Battle() : CrowdBattle(200, {2532, 1170}) {}
    engine::DrawList list;
};
std::unique_ptr<Battle> g_battle;
std::vector<unsigned char> g_sweep;
double g_worldMs = 0, g_uiMs = 0;

double Ms(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

}  // namespace

// 0 when the battle runs, 1 when the unit definitions did not load.
RENDER_BENCH_EXPORT(rb_setup) int Setup() {
    if (content::LoadShippedUnits()) return 1;
    g_battle = std::make_unique<Battle>();
    g_battle->eng.SetBeforeFrame([] { g_battle->crowd.BeforeFrame(); });
    return 0;
}

// Runs `frames` frames; `timed` adds their build times to the totals.
RENDER_BENCH_EXPORT(rb_frames) void Frames(int frames, int timed, int cold) {
    if (cold && g_sweep.empty()) g_sweep.resize(32u << 20);
    for (int i = 0; i < frames; ++i) {
        g_battle->eng.Tick(1.0 / 60);
        if (cold)
            for (size_t at = 0; at < g_sweep.size(); at += 64) ++g_sweep[at];
        const auto t0 = std::chrono::steady_clock::now();
        g_battle->list.Clear();
        g_battle->eng.render().Build(g_battle->list);
        const auto t1 = std::chrono::steady_clock::now();
        g_battle->eng.ui().Build(g_battle->list);
        const auto t2 = std::chrono::steady_clock::now();
        if (!timed) continue;
        g_worldMs += Ms(t0, t1);
        g_uiMs += Ms(t1, t2);
    }
}

RENDER_BENCH_EXPORT(rb_world_ms) double WorldMs() { return g_worldMs; }
RENDER_BENCH_EXPORT(rb_ui_ms) double UiMs() { return g_uiMs; }
RENDER_BENCH_EXPORT(rb_living) int Living() { return g_battle ? g_battle->crowd.living() : 0; }
RENDER_BENCH_EXPORT(rb_world_quads) int WorldQuads() {
    return g_battle ? static_cast<int>(g_battle->list.worldQuads.size()) : 0;
}
