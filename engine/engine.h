#pragma once
// The engine: owns the scene manager and the systems and runs the frame contract.
#include <functional>
#include <memory>

#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/time/routine_scheduler.h"

namespace engine {

class Platform;
class PhysicsWorld;
class AnimationSystem;
class AudioSystem;
class UiSystem;
class RenderSystem;
class PrefsStore;
struct DrawList;

class Engine {
public:
    // The store may be null (an in-memory store is used; nothing is written).
    Engine(Platform& platform, PrefsStore* prefs);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists();

    Platform& platform() { return platform_; }
    SceneManager& scenes() { return scenes_; }
    RoutineScheduler& routines() { return routines_; }
    PhysicsWorld& physics() { return *physics_; }
    AnimationSystem& animation() { return *animation_; }
    AudioSystem& audio() { return *audio_; }
    UiSystem& ui() { return *ui_; }
    RenderSystem& render() { return *render_; }

    // One displayed frame with the given real seconds since the last one (clamped by Time):
    // framesPerDisplay() whole engine frames, each with that frame time, only the last drawn.
    // While time runs slower than normal or stands (a hit's slow motion, pause) it is one
    // frame, so slow motion keeps its length on screen. Every main drives its frames through it.
    void Tick(double realSeconds);
    // The battle speed: 1 normally, 2 plays twice as fast. The engine frames themselves are the
    // same at any speed, so a battle plays exactly as it would at 1.
    void SetFramesPerDisplay(int frames) { framesPerDisplay_ = frames < 1 ? 1 : frames; }
    int framesPerDisplay() const { return framesPerDisplay_; }
    // Called before every engine frame, whatever the speed: the simulator's bot acts there, so it
    // gets the same chances at every speed; a Quit() there keeps that frame from running. Empty
    // to remove.
    void SetBeforeFrame(std::function<void()> call) { beforeFrame_ = std::move(call); }
    // Fixed-step frames without any wall clock (the simulator, tests).
    void Advance(int frames, double secondsPerFrame = 1.0 / 60.0);
    // Runs frames paced to the target frame rate until Quit or the platform closes.
    void Run();
    void Quit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    // Writes the store if anything changed (also run at scene loads and at exit).
    void FlushPrefs();

    // Frame events handed in by tests or the simulator instead of the platform.
    void InjectFinger(const FingerEvent& event) { injected_.push_back(event); }

private:
    // One engine frame, steps 1 to 7; the platform's events are read on the first of a display.
    void Step(double realSeconds, bool pollPlatform);

    Platform& platform_;
    PrefsStore* prefs_;
    SceneManager scenes_;
    RoutineScheduler routines_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<AnimationSystem> animation_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<RenderSystem> render_;
    std::unique_ptr<DrawList> drawList_;
    std::vector<FingerEvent> injected_;
    std::function<void()> beforeFrame_;
    int framesPerDisplay_ = 1;
    bool quit_ = false;
};

}  // namespace engine
