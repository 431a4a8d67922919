#pragma once
// The scores of the three looping themes: the menu's (calm, inviting), the battle's (driving) and
// the arena's (intense).
#include <optional>
#include <span>
#include <string_view>

#include "content/sound/synth/step_sequencer.h"

namespace content::synth {

struct ThemeScore {
    std::string_view name;
    Song (*score)();
};

std::span<const ThemeScore> ThemeScores();

}  // namespace content::synth
