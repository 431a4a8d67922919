/*
 * Turns an envelope's times into a gain that is stepped once per sample and multiplied into the
 * caller's block. Position, level and decay excess carry over between Apply calls, so a note can
 * be rendered in blocks of varying size as long as they come in order.
 */
#include "content/sound/synth/envelope.h"

#include <algorithm>
#include <cmath>

#include "content/sound/synth/synth_units.h"

namespace content::synth {
namespace {

constexpr double kLn1000 = 6.907755278982137;  // -60 dB

// Gives the factor that, applied once per sample, leaves 1/1000 after the given time. The minimum
// of one sample keeps a time of zero from dividing by zero.
float MultiplierFor(float seconds) {
    const double samples = std::max(1.0, static_cast<double>(seconds) * kSampleRate);
    return static_cast<float>(std::exp(-kLn1000 / samples));
}

}  // namespace

EnvelopeCursor::EnvelopeCursor(const Envelope& envelope, float gate)
    : attack_(std::max<size_t>(1, SecondsToSamples(envelope.attack))),
      gate_(SecondsToSamples(gate)),
      releaseSamples_(SecondsToSamples(envelope.release)),
      sustain_(std::clamp(envelope.sustain, 0.0f, 1.0f)),
      decayMul_(MultiplierFor(envelope.decay)),
      releaseMul_(MultiplierFor(envelope.release)) {}

void EnvelopeCursor::Apply(std::span<float> samples, float gain) {
    // Locals for the same aliasing reason as in the filter.
    size_t n = n_;
    float level = level_, excess = excess_;
    const float sustain = sustain_, decayMul = decayMul_, releaseMul = releaseMul_;
    for (float& s : samples) {
        // The gate is tested before the attack, so a note let go early releases from whatever
        // level it had reached.
        if (n < gate_) {
            if (n < attack_) {
                level = static_cast<float>(n) / static_cast<float>(attack_);
            } else {
                level = sustain + (1.0f - sustain) * excess;
                excess *= decayMul;
            }
        } else {
            level *= releaseMul;
        }
        ++n;
        s *= level * gain;
    }
    n_ = n;
    level_ = level;
    excess_ = excess;
}

}  // namespace content::synth
