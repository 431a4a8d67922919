#pragma once
// Attack-decay-sustain-release. The attack is a linear ramp (a ramp of a few milliseconds is what
// keeps a note from clicking); decay and release are exponential, as struck and plucked things
// fade, and are measured to -60 dB, so a decay of 0.2 s with sustain 0 is silent at 0.2 s.
#include <cstddef>
#include <span>

namespace content::synth {

struct Envelope {
    float attack = 0.002f;  // seconds
    float decay = 0.1f;     // seconds to fall (by 60 dB) from the peak to the sustain level
    float sustain = 0.0f;   // level held while the note is held, 0..1
    float release = 0.03f;  // seconds to fall (by 60 dB) once the note is let go
};

// Steps an envelope sample by sample for one note held for `gate` seconds.
class EnvelopeCursor {
public:
    EnvelopeCursor(const Envelope& envelope, float gate);
    // Multiplies a block by the envelope's next levels and by `gain`.
    void Apply(std::span<float> samples, float gain);
    // Samples until the release has run out: the note's full length.
    size_t length() const { return gate_ + releaseSamples_; }

private:
    size_t n_ = 0;
    size_t attack_;
    size_t gate_;
    size_t releaseSamples_;
    float sustain_;
    float excess_ = 1;  // above sustain, during decay
    float decayMul_;
    float releaseMul_;
    float level_ = 0;
};

}  // namespace content::synth
