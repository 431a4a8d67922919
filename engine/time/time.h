#pragma once
// The frame clock. Game time is scaled by the global time scale (pause is 0, hit slow motion a
// fraction); the unscaled values serve interface animation that must run while paused.
#include <cstdint>

namespace engine {

class Time {
public:
    static float deltaTime() { return deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static double time() { return time_; }  // scaled seconds since start
    static double unscaledTime() { return unscaledTime_; }
    static uint64_t frameCount() { return frameCount_; }

    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

    // A frame's real time is clamped to this, so a stall of seconds does not make the world jump.
    static constexpr float maximumDeltaTime = 0.1f;
    static constexpr float fixedDeltaTime = 1.0f / 60.0f;

    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // Engine-internal: begins a frame with the real seconds since the last one.
    static void BeginFrame(double realSeconds);
    static void Reset();

private:
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline uint64_t frameCount_ = 0;
    static inline float timeScale_ = 1;
    static inline int targetFrameRate_ = 60;
};

}  // namespace engine
