/*
 * Generates a waveform from a phase counted in cycles from 0 up to 1. The phase persists between
 * calls, so consecutive blocks join smoothly even when the frequency changes. Render chooses the
 * wave once per block and runs a loop specialised for it, and Next is a block of one sample. Noise
 * takes its own path, gliding between random values drawn at the requested rate.
 */
#include "content/sound/synth/oscillator.h"

#include <algorithm>
#include <cmath>

#include "content/sound/synth/sine_table.h"
#include "content/sound/synth/synth_units.h"

namespace content::synth {
namespace {

// The residual that turns a naive step at phase 0 into a band-limited one (two-sample polynomial).
float PolyBlep(double t, double dt) {
    // Just after the step the residual climbs from -1 to 0, and just before it from 0 to 1. A
    // square sample exactly on the rising edge thus becomes 1 - 1 = 0, midway. With dt 0 neither
    // branch runs, so nothing divides by zero.
    if (t < dt) {
        const double x = t / dt;
        return static_cast<float>(x + x - x * x - 1.0);
    }
    if (t > 1.0 - dt) {
        const double x = (t - 1.0) / dt;
        return static_cast<float>(x * x + x + x + 1.0);
    }
    return 0.0f;
}

}  // namespace

// The clamp keeps a pulse from collapsing into a constant level. The first noise target is drawn
// now so the first glide has somewhere to go.
Oscillator::Oscillator(Wave wave, float duty, uint32_t seed)
    : wave_(wave), duty_(std::clamp(duty, 0.05f, 0.95f)), noise_(seed) {
    noiseTo_ = noise_.Next();
}

template <Wave kWave>
float Oscillator::NextOf(double& phase, double dt, float duty) {
    const double t = phase;
    float value = 0;
    if constexpr (kWave == Wave::kSquare) {
        value = t < duty ? 1.0f : -1.0f;
        value += PolyBlep(t, dt);
        // With duty 0.25, phase 0.3 is 0.05 past this fall and phase 0.1 is 0.85 past the previous
        // one.
        const double fall = t >= duty ? t - duty : t + 1.0 - duty;  // phase since the falling edge
        value -= PolyBlep(fall, dt);
        value -= 2.0f * duty - 1.0f;  // a pulse's mean is 2*duty-1; remove it
    } else if constexpr (kWave == Wave::kTriangle) {
        // Its harmonics fall fast enough that the naive shape does not alias audibly.
        value = static_cast<float>(1.0 - 4.0 * std::abs(t - 0.5));
    } else if constexpr (kWave == Wave::kSaw) {
        // The saw drops from 1 to -1 at the wrap, a downward step, so the residual is subtracted.
        value = static_cast<float>(2.0 * t - 1.0) - PolyBlep(t, dt);
    } else if constexpr (kWave == Wave::kSine) {
        value = SineOfCycles(t);
    }
    phase += dt;
    // One subtraction is enough because Render limits dt to 0.5.
    if (phase >= 1.0) phase -= 1.0;
    return value;
}

float Oscillator::Next(float hz) {
    float sample = 0;
    Render(hz, {&sample, 1});
    return sample;
}

void Oscillator::Render(float hz, std::span<float> out) {
    const double dt = std::clamp(static_cast<double>(hz) / kSampleRate, 0.0, 0.5);
    // Locals: writes to the float samples could otherwise alias the float members.
    double phase = phase_;
    const float duty = duty_;
    switch (wave_) {
        case Wave::kSquare:
            for (float& s : out) s = NextOf<Wave::kSquare>(phase, dt, duty);
            break;
        case Wave::kTriangle:
            for (float& s : out) s = NextOf<Wave::kTriangle>(phase, dt, duty);
            break;
        case Wave::kSaw:
            for (float& s : out) s = NextOf<Wave::kSaw>(phase, dt, duty);
            break;
        case Wave::kSine:
            for (float& s : out) s = NextOf<Wave::kSine>(phase, dt, duty);
            break;
        case Wave::kNoise:
            // NextNoise advances the member phase itself, so this case returns early; storing the
            // local copy afterwards would undo that progress.
            phase_ = phase;
            for (float& s : out) s = NextNoise(hz);
            return;
    }
    phase_ = phase;
}

float Oscillator::NextNoise(float hz) {
    // Outside this range each sample is a fresh random value. Inside it, a rate of a quarter of
    // kSampleRate draws a new target every four samples.
    if (hz <= 0 || hz >= kSampleRate) return noise_.Next();
    phase_ += static_cast<double>(hz) / kSampleRate;
    while (phase_ >= 1.0) {
        phase_ -= 1.0;
        noiseFrom_ = noiseTo_;
        noiseTo_ = noise_.Next();
    }
    return noiseFrom_ + (noiseTo_ - noiseFrom_) * static_cast<float>(phase_);
}

}  // namespace content::synth
