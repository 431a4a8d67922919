/*
 * Finishes a raw mix in place: soft clipping first, then DC removal, then the final level.
 * One-shots use a running filter and end with fades, while loops subtract one constant, which
 * leaves the step from last sample to first as it was. Empty buffers return at once, before the
 * mean divides by their size.
 */
#include "content/sound/synth/mixdown.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace content::synth {
namespace {

constexpr float kFadeInSeconds = 0.002f;
constexpr float kFadeOutSeconds = 0.015f;
constexpr float kDcBlockHz = 20.0f;

float PeakOf(const SampleBuffer& samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

void Scale(SampleBuffer& samples, float gain) {
    for (float& s : samples) s *= gain;
}

void NormalizeTo(SampleBuffer& samples, float peak) {
    const float current = PeakOf(samples);
    // A silent buffer has peak 0 and is left alone, since the gain would be a division by zero.
    if (current > 0) Scale(samples, peak / current);
}

void Saturate(SampleBuffer& samples, float drive) {
    // Levelling first makes drive act alike on quiet and loud mixes: at 1.2 the peak enters the
    // clipper as 1.2 and leaves at about 0.85.
    NormalizeTo(samples, 1.0f);
    for (float& s : samples) s = SoftClip(s * drive);
}

// A constant input cancels in the difference, and what remains shrinks by r each sample.
void BlockDc(SampleBuffer& samples) {
    // y[n] = x[n] - x[n-1] + r * y[n-1]
    const auto r = static_cast<float>(1.0 - 2.0 * kPi * kDcBlockHz / kSampleRate);
    float previousIn = 0;
    float previousOut = 0;
    for (float& s : samples) {
        const float out = s - previousIn + r * previousOut;
        previousIn = s;
        previousOut = out;
        s = out;
    }
}

void Fade(SampleBuffer& samples) {
    // Each fade is capped at half the buffer, so the two never overlap in a very short sound.
    const size_t in = std::min(samples.size() / 2, SecondsToSamples(kFadeInSeconds));
    const size_t out = std::min(samples.size() / 2, SecondsToSamples(kFadeOutSeconds));
    for (size_t n = 0; n < in; ++n) samples[n] *= static_cast<float>(n) / static_cast<float>(in);
    for (size_t n = 0; n < out; ++n) {
        // Cosine shape: no corner where the fade begins.
        const double x = static_cast<double>(n) / static_cast<double>(out);
        // Here n counts back from the end, so the last sample is multiplied by 0.
        samples[samples.size() - 1 - n] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * x));
    }
}

}  // namespace

float SoftClip(float x) {
    // Pade approximant of tanh; exact +-1 beyond +-3 where it meets tanh's asymptote.
    if (x >= 3.0f) return 1.0f;
    if (x <= -3.0f) return -1.0f;
    const float x2 = x * x;
    // At x = 3 this is 3 * 36 / 108 = 1, so the curve meets the limits without a jump.
    return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

void FinishOneShot(SampleBuffer& samples, MixdownOptions options) {
    if (samples.empty()) return;
    Saturate(samples, options.drive);
    BlockDc(samples);
    // Removing DC shifts the peak, so the level is set after it; fading last keeps the ends at
    // zero.
    NormalizeTo(samples, options.peak);
    Fade(samples);
}

void FinishLoop(SampleBuffer& samples, MixdownOptions options) {
    if (samples.empty()) return;
    Saturate(samples, options.drive);
    const double mean = std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(samples.size());
    for (float& s : samples) s -= static_cast<float>(mean);
    NormalizeTo(samples, options.peak);
}

}  // namespace content::synth
