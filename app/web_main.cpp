// lanebound.wasm: the game in a browser. The page (engine/platform/web/js/main.js) calls
// lb_start once, then lb_frame on every animation frame, and lb_suspend when the page goes out of
// sight or is left. There are no threads: what the desktop makes on worker threads at start-up
// (pictures, sounds) is made here in steps across the first frames, a few milliseconds each,
// behind the page's loading bar, so the page shows at once and stays responsive.
#include <wasi/api.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_session.h"
#include "content/scenes/startup_work.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/engine.h"
#include "engine/time/time.h"
#include "engine/ui/ui_system.h"
#include "game/data/global_data.h"
#include "engine/platform/web/web_imports.h"
#include "engine/platform/web/web_mixer.h"
#include "engine/platform/web/web_mixer_output.h"
#include "engine/platform/web/web_platform.h"
#include "engine/platform/web/web_prefs.h"
#include "engine/prefs/prefs_store.h"

#define LANEBOUND_WEB_EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace {

// Work per frame before the page gets the frame back: enough to finish start-up in a handful of
// frames, little enough that the loading bar moves.
constexpr double kStepBudgetSeconds = 0.012;

// Frames of 1/60 s run when the page is hidden: the battle's pause takes effect 0.1 s after its
// button, and the page may get no frame again for a long time.
constexpr int kSuspendFrames = 9;

// The platform owns the mixer; the game keeps a look at it to hand its sounds to the page at the
// end of every entry point.
std::unique_ptr<engine::WebMixer> MakeMixer(engine::WebMixer*& keep) {
    auto mixer = std::make_unique<engine::WebMixer>(engine::MakeBrowserMixerOutput());
    keep = mixer.get();
    return mixer;
}

struct WebGame {
    app::CommandLine options;
    engine::WebMixer* mixer = nullptr;
    engine::WebPlatform platform{MakeMixer(mixer)};
    std::optional<engine::PrefsStore> prefs;  // the browser's store, opened when the game starts
    std::unique_ptr<app::GameSession> session;
    double lastFrame = 0;
    int framesRun = 0;  // displayed frames of the game since it started
};

std::unique_ptr<WebGame> g_game;

// The page's options (the URL's, see index.html) as a command line.
app::CommandLine ReadOptions() {
    size_t count = 0, bytes = 0;
    if (__wasi_args_sizes_get(&count, &bytes) != 0 || count == 0) return {};
    std::vector<char*> argv(count + 1, nullptr);
    std::vector<char> text(bytes + 1, '\0');
    if (__wasi_args_get(reinterpret_cast<uint8_t**>(argv.data()), reinterpret_cast<uint8_t*>(text.data())) != 0)
        return {};
    return app::ParseCommandLine(static_cast<int>(count), argv.data());
}

}  // namespace

// 0 when the game can start; otherwise the reason is on the console.
LANEBOUND_WEB_EXPORT(lb_start) int LbStart() {
    if (g_game) return 0;
    app::CommandLine options = ReadOptions();
    if (!options.error.empty()) {
        // A bad option in the URL is reported and left out: the game starts as without options.
        std::fprintf(stderr, "lanebound: %s (the page's options are ignored)\n", options.error.c_str());
        options = {};
    }
    if (const std::optional<std::string> error = app::PrepareStart(options)) {
        std::fprintf(stderr, "lanebound: %s\n", error->c_str());
        return 1;
    }
    g_game = std::make_unique<WebGame>();
    g_game->options = options;
    engine::web::page_progress(0.05f);
    return 0;
}

LANEBOUND_WEB_EXPORT(lb_frame) void LbFrame(double seconds) {
    if (!g_game) return;
    WebGame& game = *g_game;
    if (!game.session) {
        const bool done = content::StartupWork::Step(kStepBudgetSeconds);
        engine::web::page_progress(0.05f + 0.9f * content::StartupWork::Progress());
        if (!done) return;
        // A store that cannot be read is set aside by the store itself and the game starts as on
        // a first launch; it says so on the console.
        game.prefs.emplace(engine::OpenBrowserPrefs());
        game.session = std::make_unique<app::GameSession>(game.platform, &*game.prefs, game.options);
        engine::web::page_progress(1);
        game.lastFrame = seconds - 1.0 / 60;
    }
    // ?frames=N, as the desktop's --frames: N frames of exactly 1/60 s whatever the wall clock
    // says, then the game holds its last picture (the page has no process to quit), so a
    // screenshot shows frame N on any machine.
    if (game.options.frames > 0) {
        if (game.framesRun >= game.options.frames) return;
        game.session->Frame(1.0 / 60);
    } else {
        game.session->Frame(seconds - game.lastFrame);
    }
    game.lastFrame = seconds;
    ++game.framesRun;
    game.mixer->Flush();
}

LANEBOUND_WEB_EXPORT(lb_suspend) void LbSuspend() {
    if (!g_game || !g_game->session) return;
    WebGame& game = *g_game;
    game.platform.Suspend();
    for (int i = 0; i < kSuspendFrames; ++i) game.session->Frame(1.0 / 60);
    game.lastFrame = engine::web::page_now();
    game.mixer->Flush();
    game.session->engine().FlushPrefs();
}

// ---- Read-only looks into the running game, for the page's tests and tools ---------------------
// Names go in through lb_scratch (a buffer of kScratchBytes); nothing here changes the game.

namespace {
constexpr size_t kScratchBytes = 1024;
char g_scratch[kScratchBytes];

engine::Scene* ActiveScene() {
    if (!g_game || !g_game->session) return nullptr;
    return g_game->session->engine().scenes().activeScene();
}
}  // namespace

LANEBOUND_WEB_EXPORT(lb_scratch) char* LbScratch() { return g_scratch; }

// The active scene's index; -1 while the game is still starting.
LANEBOUND_WEB_EXPORT(lb_scene) int LbScene() {
    return g_game && g_game->session ? g_game->session->engine().scenes().activeIndex() : -1;
}

// Units of the ?units= crowd alive now (0 without one).
LANEBOUND_WEB_EXPORT(lb_crowd_living) int LbCrowdLiving() {
    return g_game && g_game->session ? g_game->session->crowdLiving() : 0;
}

// Displayed frames the game has run since it started (with ?frames=N it stops at N).
LANEBOUND_WEB_EXPORT(lb_frames_run) int LbFramesRun() { return g_game ? g_game->framesRun : 0; }

LANEBOUND_WEB_EXPORT(lb_time_scale) float LbTimeScale() { return engine::Time::timeScale(); }

// The screen corners (drawable pixels, origin bottom left; bottom-left, bottom-right, top-right,
// top-left) of the first active interface object named by the scratch's first `length` bytes,
// written as 8 floats to the scratch from byte 512; 0 when there is none.
LANEBOUND_WEB_EXPORT(lb_locate) int LbLocate(uint32_t length) {
    engine::Scene* scene = ActiveScene();
    if (!scene || length >= kScratchBytes / 2) return 0;
    engine::GameObject* object = scene->Find(std::string_view(g_scratch, length));
    engine::Vec2 corners[4];
    if (!object || !object->activeInHierarchy() || !g_game->session->engine().ui().ScreenCorners(*object, corners))
        return 0;
    float* out = reinterpret_cast<float*>(g_scratch + kScratchBytes / 2);
    for (int i = 0; i < 4; ++i) {
        out[2 * i] = corners[i].x;
        out[2 * i + 1] = corners[i].y;
    }
    return 1;
}

// How many active objects carry the tag named by the scratch's first `length` bytes.
LANEBOUND_WEB_EXPORT(lb_count_tagged) int LbCountTagged(uint32_t length) {
    engine::Scene* scene = ActiveScene();
    if (!scene || length >= kScratchBytes) return 0;
    return static_cast<int>(scene->FindGameObjectsWithTag(std::string_view(g_scratch, length)).size());
}

// A whole-number value of the store, named by the scratch's first `length` bytes (0 if unset).
LANEBOUND_WEB_EXPORT(lb_stored_int) int LbStoredInt(uint32_t length) {
    if (!g_game || !g_game->session || length >= kScratchBytes) return 0;
    return game::GlobalData::GetInt(std::string_view(g_scratch, length));
}
