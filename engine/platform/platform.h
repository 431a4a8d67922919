#pragma once
// The one interface every backend implements (SDL2 for the desktop, headless for tests and the
// simulator). A service a backend cannot give returns a harmless value.
#include <vector>

#include "engine/core/math.h"
#include "engine/input/input.h"

namespace engine {

struct DrawList;
class Mixer;

class Platform {
public:
    virtual ~Platform() = default;
    // Gathers this frame's finger events; returns false once the player closed the window.
    virtual bool PollEvents(std::vector<FingerEvent>& fingers, bool& backPressed) = 0;
    virtual void Present(const DrawList& list) = 0;
    virtual Mixer& mixer() = 0;
    virtual Vec2 screenSize() const = 0;  // pixels
    virtual double NowSeconds() = 0;      // a monotonic clock
    virtual void SleepUntil(double seconds) = 0;
    virtual bool rendersFrames() const = 0;  // false: the draw list is not even built
    // Whether the game was sent to the background since the last frame (a page out of sight,
    // the phone's home button); a running battle pauses then. Backends that cannot tell: never.
    virtual bool TakeSuspended() { return false; }
};

}  // namespace engine
