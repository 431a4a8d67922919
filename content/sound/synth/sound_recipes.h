#pragma once
// The recipe of every named sound: how it is built and how loud it is finished. Names are the ones
// the unit definitions and scenes refer to.
#include <span>
#include <string_view>

#include "content/sound/synth/mixdown.h"
#include "content/sound/synth/synth_units.h"

namespace content::synth {

struct SoundRecipe {
    std::string_view name;
    SampleBuffer (*build)();
    MixdownOptions level;
    bool loops = false;  // ambience and whirrs: seamless, not faded
};

std::span<const SoundRecipe> SoundRecipes();

}  // namespace content::synth
