#pragma once
// The drums of the themes, built from noise and swept sines. Each drum is rendered once per theme
// and copied to every step that strikes it.
#include <cstdint>

#include "content/sound/synth/synth_units.h"

namespace content::synth {

enum class Drum : uint8_t { kKick, kSnare, kClosedHat, kOpenHat, kTom };

SampleBuffer RenderDrum(Drum drum);

}  // namespace content::synth
