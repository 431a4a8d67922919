#pragma once
// Units every part of the synthesizer shares: the sample rate the engine's clips use, sample
// buffers, and the conversions between seconds, samples and musical pitch.
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace content::synth {

inline constexpr int kSampleRate = engine::AudioClip::kDefaultSampleRate;
inline constexpr double kPi = 3.14159265358979323846;

using SampleBuffer = std::vector<float>;

inline size_t SecondsToSamples(double seconds) {
    return seconds <= 0 ? 0 : static_cast<size_t>(std::lround(seconds * kSampleRate));
}

// MIDI note numbers: 69 is A4 at 440 Hz, 60 is middle C.
inline float MidiToHz(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }

}  // namespace content::synth
