#include "content/sound/synth/state_variable_filter.h"

#include <algorithm>
#include <cmath>

#include "content/sound/synth/synth_units.h"

namespace content::synth {

StateVariableFilter::StateVariableFilter(FilterMode mode, float resonance)
    : mode_(mode), k_(1.0f / std::max(0.1f, resonance)) {
    SetCutoff(1000);
}

void StateVariableFilter::SetCutoff(float hz) {
    // Just under Nyquist the tangent explodes; the top octave is inaudible in these sounds anyway.
    const double clamped = std::clamp(static_cast<double>(hz), 10.0, kSampleRate * 0.45);
    const auto g = static_cast<float>(std::tan(kPi * clamped / kSampleRate));
    a1_ = 1.0f / (1.0f + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

void StateVariableFilter::Process(std::span<float> samples) {
    if (mode_ == FilterMode::kNone) return;
    // Locals, because the samples are floats like the state and the compiler must otherwise
    // assume each write to a sample may change the state.
    const float a1 = a1_, a2 = a2_, a3 = a3_, k = k_;
    float ic1 = ic1_, ic2 = ic2_;
    auto run = [&](auto output) {
        for (float& s : samples) {
            const float v3 = s - ic2;
            const float v1 = a1 * ic1 + a2 * v3;
            const float v2 = ic2 + a2 * ic1 + a3 * v3;
            ic1 = 2.0f * v1 - ic1;
            ic2 = 2.0f * v2 - ic2;
            s = output(s, v1, v2);
        }
    };
    switch (mode_) {
        case FilterMode::kLowPass: run([](float, float, float v2) { return v2; }); break;
        case FilterMode::kBandPass: run([k](float, float v1, float) { return k * v1; }); break;
        case FilterMode::kHighPass: run([k](float in, float v1, float v2) { return in - k * v1 - v2; }); break;
        case FilterMode::kNone: break;
    }
    ic1_ = ic1;
    ic2_ = ic2;
}

}  // namespace content::synth
