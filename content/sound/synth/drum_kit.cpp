/*
 * Renders a drum by layering one or two short voices that start together at sample 0. The
 * envelopes all have sustain 0, so a hit fades instead of holding a level, and each gate is
 * shorter than its decay, so the release cuts in before the decay has finished. The noise layers
 * use fixed seeds, which makes a drum identical on each render.
 */
#include "content/sound/synth/drum_kit.h"

#include "content/sound/synth/voice.h"

namespace content::synth {

SampleBuffer RenderDrum(Drum drum) {
    SampleBuffer out;
    // A drum without a case comes back as an empty buffer, so a new enum value needs its own
    // entry.
    switch (drum) {
        case Drum::kKick:
            // A sine falling fast from a thump to a sub tone, and a little click for the beater.
            AddVoice(out, 0, {.wave = Wave::kSine, .hz = 150, .endHz = 45, .sweep = 0.07f, .gate = 0.05f,
                              .envelope = {.attack = 0.001f, .decay = 0.35f, .sustain = 0, .release = 0.12f},
                              .gain = 0.9f});
            // This envelope lasts gate plus release, 0.014 s against 0.17 s for the sine, so it
            // colours only the onset.
            AddVoice(out, 0, {.wave = Wave::kNoise, .gate = 0.004f,
                              .envelope = {.attack = 0.0005f, .decay = 0.01f, .sustain = 0, .release = 0.01f},
                              .gain = 0.25f, .filter = FilterMode::kLowPass, .cutoff = 2500, .seed = 101});
            break;
        case Drum::kSnare:
            // The noise is the louder layer and its band moves down from 2200 to 1500; the
            // triangle under it gives the hit a pitch.
            AddVoice(out, 0, {.wave = Wave::kNoise, .gate = 0.03f,
                              .envelope = {.attack = 0.001f, .decay = 0.18f, .sustain = 0, .release = 0.12f},
                              .gain = 0.7f, .filter = FilterMode::kBandPass, .cutoff = 2200, .endCutoff = 1500,
                              .resonance = 0.6f, .seed = 102});
            AddVoice(out, 0, {.wave = Wave::kTriangle, .hz = 200, .endHz = 160, .gate = 0.02f,
                              .envelope = {.attack = 0.001f, .decay = 0.09f, .sustain = 0, .release = 0.05f},
                              .gain = 0.5f});
            break;
        case Drum::kClosedHat:
            AddVoice(out, 0, {.wave = Wave::kNoise, .gate = 0.01f,
                              .envelope = {.attack = 0.0005f, .decay = 0.045f, .sustain = 0, .release = 0.03f},
                              .gain = 0.35f, .filter = FilterMode::kHighPass, .cutoff = 7000, .seed = 103});
            break;
        case Drum::kOpenHat:
            // Gate plus release is 0.2 s here and 0.04 s for the closed hat, so this one rings
            // five times as long.
            AddVoice(out, 0, {.wave = Wave::kNoise, .gate = 0.05f,
                              .envelope = {.attack = 0.001f, .decay = 0.3f, .sustain = 0, .release = 0.15f},
                              .gain = 0.25f, .filter = FilterMode::kHighPass, .cutoff = 6000, .seed = 104});
            break;
        case Drum::kTom:
            AddVoice(out, 0, {.wave = Wave::kSine, .hz = 220, .endHz = 110, .sweep = 0.15f, .gate = 0.05f,
                              .envelope = {.attack = 0.001f, .decay = 0.3f, .sustain = 0, .release = 0.1f},
                              .gain = 0.7f});
            break;
    }
    return out;
}

}  // namespace content::synth
