/*
 * Renders one voice in short blocks: for each block it works out the pitch, and the cutoff where
 * needed, then runs oscillator, filter and envelope over the same samples in that order. These
 * three keep state between blocks, so the blocks must be rendered in sequence. The envelope sets
 * the length of the note, and AddVoice mixes a finished note into a longer buffer.
 */
#include "content/sound/synth/voice.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "content/sound/synth/sine_table.h"

namespace content::synth {
namespace {

// Pitch and cutoff move at a control rate: a sweep or vibrato updated every 16 samples (0.4 ms)
// sounds the same as one updated every sample, and the exponentials and the filter's tangent
// were most of the cost. Between updates the pitch holds (the phase stays continuous).
constexpr size_t kControlSamples = 16;

}  // namespace

SampleBuffer RenderVoice(const Voice& voice) {
    EnvelopeCursor envelope(voice.envelope, voice.gate);
    const size_t length = envelope.length();
    SampleBuffer out(length);

    Oscillator oscillator(voice.wave, voice.duty, voice.seed);
    StateVariableFilter filter(voice.filter, voice.resonance);

    const double sweepSamples =
        static_cast<double>(voice.sweep > 0 ? SecondsToSamples(voice.sweep) : std::max<size_t>(1, length));
    // The logarithm needs both pitches above zero, so white noise (hz 0) never sweeps.
    const bool sweeps = voice.endHz > 0 && voice.endHz != voice.hz && voice.hz > 0;
    // Sweeps are linear in octaves: 440 to 110 Hz is -2, so halfway through the pitch is 220 Hz.
    const double pitchRatio = sweeps ? std::log2(voice.endHz / voice.hz) : 0.0;
    const bool cutoffSweeps = voice.endCutoff > 0 && voice.endCutoff != voice.cutoff;
    const double cutoffRatio = cutoffSweeps ? std::log2(voice.endCutoff / voice.cutoff) : 0.0;
    const double vibratoCycles = static_cast<double>(voice.vibratoHz) / kSampleRate;
    const double vibratoDepth = voice.vibratoCents / 1200.0;
    const bool filtered = voice.filter != FilterMode::kNone;

    for (size_t block = 0; block < length; block += kControlSamples) {
        double octaves = 0;
        if (sweeps) octaves += pitchRatio * std::min(1.0, static_cast<double>(block) / sweepSamples);
        if (vibratoDepth != 0) octaves += vibratoDepth * SineOfCycles(vibratoCycles * static_cast<double>(block));
        const auto hz = static_cast<float>(octaves == 0 ? voice.hz : voice.hz * std::exp2(octaves));
        // A fixed cutoff is set once, in the first block; a swept one is set again in each block.
        if (filtered && (cutoffSweeps || block == 0)) {
            const double progress = static_cast<double>(block) / static_cast<double>(length);
            filter.SetCutoff(static_cast<float>(voice.cutoff * std::exp2(cutoffRatio * progress)));
        }
        const std::span<float> samples(out.data() + block, std::min(kControlSamples, length - block));
        oscillator.Render(hz, samples);
        filter.Process(samples);
        envelope.Apply(samples, voice.gain);
    }
    return out;
}

void AddVoice(SampleBuffer& out, double at, const Voice& voice) {
    const SampleBuffer note = RenderVoice(voice);
    const size_t start = SecondsToSamples(at);
    // Growth is filled with silence, and a note that starts inside existing sound is added to it.
    if (out.size() < start + note.size()) out.resize(start + note.size(), 0.0f);
    for (size_t n = 0; n < note.size(); ++n) out[start + n] += note[n];
}

}  // namespace content::synth
