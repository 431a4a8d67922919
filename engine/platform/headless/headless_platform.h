#pragma once
// The backend of tests and the simulator: no window, no sound, a fixed screen and a clock that
// moves only when told. Complete enough to run every scene.
#include "engine/audio/null_mixer.h"
#include <utility>

#include "engine/platform/platform.h"

namespace engine {

class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(Vec2 screen = {1280, 720}) : screen_(screen) {}
    bool PollEvents(std::vector<FingerEvent>&, bool& backPressed) override {
        backPressed = std::exchange(back_, false);
        return !closed_;
    }
    void Present(const DrawList& list) override { lastList_ = &list; ++presented_; }
    Mixer& mixer() override { return mixer_; }
    Vec2 screenSize() const override { return screen_; }
    double NowSeconds() override { return now_; }
    void SleepUntil(double seconds) override { if (seconds > now_) now_ = seconds; }
    bool rendersFrames() const override { return renders_; }
    bool TakeSuspended() override { return std::exchange(suspended_, false); }

    void SetScreenSize(Vec2 s) { screen_ = s; }
    void SetRendersFrames(bool on) { renders_ = on; }  // builds the draw list for tests that read it
    void PressBack() { back_ = true; }
    void SendToBackground() { suspended_ = true; }
    void Close() { closed_ = true; }
    NullMixer& nullMixer() { return mixer_; }
    const DrawList* lastDrawList() const { return lastList_; }
    int presentedFrames() const { return presented_; }

private:
    NullMixer mixer_;
    Vec2 screen_;
    double now_ = 0;
    bool renders_ = false;
    bool back_ = false;
    bool suspended_ = false;
    bool closed_ = false;
    const DrawList* lastList_ = nullptr;
    int presented_ = 0;
};

}  // namespace engine
