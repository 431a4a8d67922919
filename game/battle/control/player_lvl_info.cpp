/*
 * Fills a level caption, an experience bar and an experience text once, in Start, from the stored
 * values; later changes to the store do not show until Start runs on a new object.
 */
#include "game/battle/control/player_lvl_info.h"

#include <cmath>
#include <string>

#include "engine/core/portable_math.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "game/battle/control/player_level_manager.h"
#include "game/battle/units/classic_difficult_system.h"
#include "game/data/global_data.h"
#include "game/texts/global_translate_system.h"

namespace game {

void PlayerLvlInfo::Start() {
    player_lvl = GlobalData::GetInt("PlayerLvl");
    current_xp = GlobalData::GetInt("PlayerXP");
    // Derived from the level, not stored: level 2 needs 214, the whole part of about 214.35.
    new_xp = ExperienceNeed(player_lvl);
    if (auto* s = slider.get()) {
        s->SetMaxValue(static_cast<float>(new_xp));
        s->SetValue(static_cast<float>(current_xp));
    }
    if (auto* t = txt_player_lvl.get()) {
        // A missing catalogue entry shows its key rather than nothing.
        const std::string caption = GlobalTranslateSystem::TranslateShortText("Player Level:").value_or("Player Level:");
        t->text = caption + " " + std::to_string(player_lvl);
    }
    if (auto* t = txt_player_xp.get())
        t->text = "XP " + std::to_string(current_xp) + " / " + std::to_string(new_xp);
}

// The same formula as ExperienceNeed, but unrounded and without its handling of levels at or below
// 0 and of results past the int range.
float PlayerLvlInfo::CalculatePlayerXP() const {
    return engine::Pow(static_cast<float>(player_lvl), ClassicDifficultSystem::player_exponent) *
           static_cast<float>(ClassicDifficultSystem::player_basic_xp);
}

}  // namespace game
