#pragma once
// The looping sounds: wind under the clouds, the dark forest's night, and a thrown shuriken's
// whirr. Each is built to repeat without a seam (see seamless_loop.h).
#include "content/sound/synth/synth_units.h"

namespace content::synth {

SampleBuffer BuildWind();
SampleBuffer BuildDarkForest();
SampleBuffer BuildShurikenWhirr();

}  // namespace content::synth
