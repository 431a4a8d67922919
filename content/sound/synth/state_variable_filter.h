#pragma once
// A two-pole state-variable filter (the trapezoidal form): low-, band- and high-pass from one
// structure, stable while its cutoff moves every sample, which is what swept whooshes and wahs need.
#include <cstdint>
#include <span>

namespace content::synth {

enum class FilterMode : uint8_t { kNone, kLowPass, kBandPass, kHighPass };

class StateVariableFilter {
public:
    // `resonance` is Q: 0.707 is flat, higher rings at the cutoff.
    StateVariableFilter(FilterMode mode, float resonance);

    void SetCutoff(float hz);
    // Filters a block in place (the fast path: state stays in registers for the whole block).
    void Process(std::span<float> samples);
    float Process(float input) {
        if (mode_ == FilterMode::kNone) return input;
        const float v3 = input - ic2_;
        const float v1 = a1_ * ic1_ + a2_ * v3;
        const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0f * v1 - ic1_;
        ic2_ = 2.0f * v2 - ic2_;
        switch (mode_) {
            case FilterMode::kLowPass: return v2;
            case FilterMode::kBandPass: return k_ * v1;  // unity gain at the centre
            case FilterMode::kHighPass: return input - k_ * v1 - v2;
            case FilterMode::kNone: break;
        }
        return input;
    }

private:
    FilterMode mode_;
    float k_;  // 1 / Q
    float a1_ = 0, a2_ = 0, a3_ = 0;
    float ic1_ = 0, ic2_ = 0;
};

}  // namespace content::synth
