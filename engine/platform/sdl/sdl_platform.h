#pragma once
// The desktop backend: a resizable SDL2 window (1280 x 720 at start, F11 for full screen), its
// renderer drawing the draw list, the SDL2_mixer mixer and the event queue. The mouse counts as
// finger 0; real touches are fingers 1 and up. Escape and the Android back key are "back".
#include <memory>
#include <string>

#include "engine/platform/platform.h"

namespace engine {

class SdlPlatform : public Platform {
public:
    // The window's size in pixels at start (the player may resize it afterwards).
    explicit SdlPlatform(int width = 1280, int height = 720);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;
    bool ok() const { return ok_; }

    bool PollEvents(std::vector<FingerEvent>& fingers, bool& backPressed) override;
    void Present(const DrawList& list) override;
    Mixer& mixer() override;
    Vec2 screenSize() const override;  // drawable pixels (larger than the window on high-DPI screens)
    double NowSeconds() override;
    void SleepUntil(double seconds) override;
    bool rendersFrames() const override { return true; }

    // Saves the next presented frame as a BMP file (checks of what the window shows).
    void RequestScreenshot(std::string bmpPath);
    void ToggleFullscreen();

private:
    struct State;
    std::unique_ptr<State> state_;
    bool ok_ = false;
};

}  // namespace engine
