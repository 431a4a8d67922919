#include "engine/engine.h"

#include <cstdio>
#include <cstdlib>

#include "engine/anim/animation_system.h"
#include "engine/audio/audio_system.h"
#include "engine/core/program_name.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/platform.h"
#include "engine/prefs/current_prefs.h"
#include "engine/prefs/prefs_store.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_system.h"
#include "engine/time/time.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine(Platform& platform, PrefsStore* prefs)
    : platform_(platform),
      prefs_(prefs),
      physics_(std::make_unique<PhysicsWorld>()),
      animation_(std::make_unique<AnimationSystem>()),
      audio_(std::make_unique<AudioSystem>(platform.mixer())),
      ui_(std::make_unique<UiSystem>()),
      render_(std::make_unique<RenderSystem>()),
      drawList_(std::make_unique<DrawList>()) {
    if (g_current) {
        std::fprintf(stderr, "%s: only one engine may run at a time\n", ProgramName());
        std::abort();
    }
    g_current = this;
    Time::Reset();
    Input::Reset();
    if (prefs_) SetCurrentPrefs(prefs_);
    scenes_.onBeforeLoad = [this] { FlushPrefs(); };
}

Engine::~Engine() {
    // The scene goes first, while current() and the systems still work: colliders being taken down
    // need the physics world. The flush follows so that values written during the teardown are
    // kept, and only then are the globals cleared.
    scenes_.Clear();
    FlushPrefs();
    if (prefs_) SetCurrentPrefs(nullptr);
    g_current = nullptr;
}

Engine& Engine::current() {
    if (!g_current) {
        std::fprintf(stderr, "%s: no engine is running\n", ProgramName());
        std::abort();
    }
    return *g_current;
}

bool Engine::exists() { return g_current != nullptr; }

void Engine::FlushPrefs() { Prefs().Flush(); }

void Engine::Tick(double realSeconds) {
    for (int i = 0; i < framesPerDisplay_; ++i) {
        // A later frame of the display runs only while time runs at its normal pace.
        if (i > 0 && (quit_ || Time::timeScale() != 1)) break;
        if (beforeFrame_) beforeFrame_();
        // The call may end the run (the simulator at a battle's end): that frame does not run.
        if (quit_) break;
        Step(realSeconds, i == 0);
    }
    // 8. Render, once per display.
    if (platform_.rendersFrames()) {
        drawList_->Clear();
        render_->Build(*drawList_);
        ui_->Build(*drawList_);
        platform_.Present(*drawList_);
    }
}

void Engine::Step(double realSeconds, bool pollPlatform) {
    Time::BeginFrame(realSeconds);
    scenes_.SetInFrame(true);

    // 1. Input: this frame's touches, then the interface gets first pick of new ones.
    std::vector<FingerEvent> fingers;
    bool back = false;
    if (pollPlatform && !platform_.PollEvents(fingers, back)) quit_ = true;
    fingers.insert(fingers.end(), injected_.begin(), injected_.end());
    injected_.clear();
    Input::BeginFrame(fingers, back, platform_.TakeSuspended());
    ui_->HandleInput();

    Scene* scene = scenes_.activeScene();
    // 2. Physics in fixed steps of scaled time, trigger events after each step.
    physics_->Simulate(Time::deltaTime());
    if (scene) {
        // 3. First ticks, 4. frame ticks (animation state machines advance right after).
        scene->RunStart();
        scene->RunUpdate();
    }
    animation_->Update(Time::deltaTime());
    audio_->Update();
    // 5. Routines and delayed calls.
    routines_.Resume();
    // 6. Removal of objects whose time has come; then a due scene load.
    if (Scene* s = scenes_.activeScene()) {
        s->RunDelayedRemovals(Time::time());
        s->RunRemoval();
    }
    scenes_.ProcessPendingLoad();
    scenes_.SetInFrame(false);
    // 7. The store, if anything was written.
    FlushPrefs();
}

void Engine::Advance(int frames, double secondsPerFrame) {
    for (int i = 0; i < frames && !quit_; ++i) Tick(secondsPerFrame);
}

void Engine::Run() {
    double last = platform_.NowSeconds();
    while (!quit_) {
        const double frameStart = platform_.NowSeconds();
        // Measured from start to start, so the time slept counts too.
        Tick(frameStart - last);
        last = frameStart;
        // A target of zero or less means 60, which also keeps the division below valid. At 60 the
        // next frame is due about 16.7 ms after this one started, so 5 ms of work leaves about
        // 11.7 ms of sleep.
        const int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
        platform_.SleepUntil(frameStart + 1.0 / fps);
    }
    FlushPrefs();
}

}  // namespace engine
