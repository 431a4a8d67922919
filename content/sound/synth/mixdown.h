#pragma once
// The last steps every sound goes through before it becomes a clip: gentle saturation of the
// peaks, DC removal, a fixed peak level, and (for one-shots) short fades, so no sound clicks when
// it starts or ends and none is louder than the headroom the mixer expects.
#include "content/sound/synth/synth_units.h"

namespace content::synth {

// A smooth saturating curve: near-linear for small inputs, approaching +-1 for large ones.
float SoftClip(float x);

struct MixdownOptions {
    float peak = 0.8f;   // the finished sound's largest absolute sample
    float drive = 1.2f;  // how hard the normalized mix is pushed into the soft clipper
};

// For sounds that play once: saturate, block DC with a high-pass at ~20 Hz (which lets the tail
// settle on zero), normalize, then fade in over 2 ms and out over 15 ms.
void FinishOneShot(SampleBuffer& samples, MixdownOptions options = {});

// For loops: the same levels, but DC is removed by subtracting the mean and nothing is faded, so
// the loop point stays seamless.
void FinishLoop(SampleBuffer& samples, MixdownOptions options = {});

}  // namespace content::synth
