#pragma once
// The desktop backend: an SDL2 window, its renderer, the mixer and the event queue.
#include <memory>

#include "engine/platform/platform.h"

namespace engine {

class SdlPlatform : public Platform {
public:
    SdlPlatform();
    ~SdlPlatform() override;
    bool ok() const { return ok_; }

    bool PollEvents(std::vector<FingerEvent>& fingers, bool& backPressed) override;
    void Present(const DrawList& list) override;
    Mixer& mixer() override;
    Vec2 screenSize() const override;
    double NowSeconds() override;
    void SleepUntil(double seconds) override;
    bool rendersFrames() const override { return true; }

private:
    struct State;
    std::unique_ptr<State> state_;
    bool ok_ = false;
};

}  // namespace engine
