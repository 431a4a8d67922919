#pragma once
// Tools for sounds that loop without a seam. Events (notes, chirps, hoots) are added with wrap-
// around, so a tail that runs past the loop's end sounds at its start, exactly as it would after
// the jump. Noise beds, which have no period, are rendered a little longer than the loop and their
// extra end is cross-faded over the start.
#include <cstddef>

#include "content/sound/synth/synth_units.h"

namespace content::synth {

// Adds `sound` into the circular buffer `loop` starting at sample `at` (taken modulo its size).
void AddWrapped(SampleBuffer& loop, size_t at, const SampleBuffer& sound);

// Folds `bed` (longer than `loopLength`) into a loop of `loopLength` samples: the part past the
// end is cross-faded (equal power, for uncorrelated noise) over the same length at the start.
SampleBuffer FoldCrossfade(const SampleBuffer& bed, size_t loopLength);

// Rotates the loop so it begins at an upward zero crossing in its quietest 10 ms: the loop plays
// exactly the same, but its first play starts (and its last ends) on near silence.
void RotateToQuietStart(SampleBuffer& loop);

}  // namespace content::synth
