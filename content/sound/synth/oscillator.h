#pragma once
// One periodic waveform (or noise) at a frequency that may change every sample. Square and saw
// are band-limited with PolyBLEP corrections so high notes and fast sweeps do not alias into
// harsh whistles; the square's duty is corrected for its DC so thin pulses stay centred on zero.
#include <cstdint>
#include <span>

#include "content/sound/synth/noise_source.h"

namespace content::synth {

enum class Wave : uint8_t { kSquare, kTriangle, kSaw, kSine, kNoise };

class Oscillator {
public:
    // `duty` is the square's high fraction (clamped to [0.05, 0.95]); `seed` drives the noise.
    Oscillator(Wave wave, float duty, uint32_t seed);

    // The next sample in [-1, 1] at `hz`. For noise, `hz` is how often a new random value is drawn
    // (with a linear glide between draws, which darkens it); 0 or above the sample rate is white.
    float Next(float hz);
    // Fills `out` at a steady `hz`: the same samples as calling Next for each, with the choice of
    // waveform made once per block instead of once per sample.
    void Render(float hz, std::span<float> out);

private:
    template <Wave kWave>
    static float NextOf(double& phase, double dt, float duty);
    float NextNoise(float hz);

    Wave wave_;
    float duty_;
    double phase_ = 0;  // [0, 1)
    NoiseSource noise_;
    float noiseFrom_ = 0;
    float noiseTo_ = 0;
};

}  // namespace content::synth
