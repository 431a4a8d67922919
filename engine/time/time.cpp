/*
 * Advances the scaled and unscaled clocks together, once per frame, from one clamped real step.
 */
#include "engine/time/time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(double realSeconds) {
    // A 2.5 s stall counts as 0.1 s on both clocks, and a negative step as 0.
    const float real = static_cast<float>(std::clamp(realSeconds, 0.0, static_cast<double>(maximumDeltaTime)));
    unscaledDeltaTime_ = real;
    deltaTime_ = real * timeScale_;
    time_ += deltaTime_;
    unscaledTime_ += real;
    ++frameCount_;
}

void Time::Reset() {
    deltaTime_ = unscaledDeltaTime_ = 0;
    time_ = unscaledTime_ = 0;
    frameCount_ = 0;
    timeScale_ = 1;
    targetFrameRate_ = 60;
}

}  // namespace engine
