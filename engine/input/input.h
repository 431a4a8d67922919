#pragma once
// Touches, in screen pixels with the origin at the bottom left. A mouse button counts as one
// finger. The platform feeds raw finger events; the engine turns them into the frame's touches.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int64_t fingerId = 0;
    Vec2 position{};
    Vec2 deltaPosition{};
    TouchPhase phase = TouchPhase::Began;
    bool releasePending = false;  // lifted in the frame it began: ends next frame
};

// Raw finger events as the platform reports them during a frame.
struct FingerEvent {
    enum class Kind : uint8_t { Down, Move, Up } kind = Kind::Down;
    int64_t fingerId = 0;
    Vec2 position{};  // screen pixels, origin bottom left
};

class Input {
public:
    static int touchCount() { return static_cast<int>(touches_.size()); }
    static const Touch& GetTouch(int index) { return touches_.at(static_cast<size_t>(index)); }
    static const std::vector<Touch>& touches() { return touches_; }
    // Keys the game cares about, reported by the platform for this frame.
    static bool backPressed() { return backPressed_; }
    // The game was sent to the background since the last frame (see Platform::TakeSuspended).
    static bool suspended() { return suspended_; }

    // Engine-internal: builds this frame's touches from the platform's events.
    static void BeginFrame(const std::vector<FingerEvent>& events, bool backPressed, bool suspended = false);
    static void Reset();

private:
    static inline std::vector<Touch> touches_;
    static inline bool backPressed_ = false;
    static inline bool suspended_ = false;
};

}  // namespace engine
