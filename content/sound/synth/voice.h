#pragma once
// One synthesized note or noise burst: a waveform with a pitch sweep and vibrato, shaped by an
// envelope and a (possibly swept) filter. Every sound of the game is a few voices added together.
#include <cstdint>

#include "content/sound/synth/envelope.h"
#include "content/sound/synth/oscillator.h"
#include "content/sound/synth/state_variable_filter.h"
#include "content/sound/synth/synth_units.h"

namespace content::synth {

struct Voice {
    Wave wave = Wave::kSquare;
    float hz = 440;       // start pitch; for noise, how often a new value is drawn (0 = white)
    float endHz = 0;      // pitch reached at the end of the sweep; 0 keeps `hz`
    float sweep = 0;      // seconds the sweep takes (exponential in pitch); 0 = the whole note
    float duty = 0.5f;    // square only
    float gate = 0.1f;    // seconds held before the release
    Envelope envelope = {};
    float gain = 0.5f;
    FilterMode filter = FilterMode::kNone;
    float cutoff = 2000;  // filter start, Hz
    float endCutoff = 0;  // 0 keeps `cutoff`; swept over the whole note, exponentially
    float resonance = 0.707f;
    float vibratoHz = 0;
    float vibratoCents = 0;
    uint32_t seed = 1;

    // The voice's length in seconds, release included.
    float seconds() const { return gate + envelope.release; }
};

// Adds `voice` into `out` starting `at` seconds in, growing `out` to fit the whole note.
void AddVoice(SampleBuffer& out, double at, const Voice& voice);

// Renders `voice` into a fresh buffer of its own length.
SampleBuffer RenderVoice(const Voice& voice);

}  // namespace content::synth
