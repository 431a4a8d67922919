#include "game/battle/control/player_level_manager.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/prefs/saturating_add.h"
#include "engine/core/portable_math.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "game/battle/units/classic_difficult_system.h"
#include "game/data/global_data.h"
#include "game/presentation/new_lvl_animation.h"

namespace game {
namespace {

// A level or experience below 0 can only come from a damaged store; the stat scaling raises the
// level to a power, so a negative one would turn every ally's stats into NaN.
int NonNegative(int value) { return value < 0 ? 0 : value; }

}  // namespace

int ExperienceNeed(int level) {
    if (level <= 0) return 0;
    const float need = engine::Pow(static_cast<float>(level), ClassicDifficultSystem::player_exponent) *
                       static_cast<float>(ClassicDifficultSystem::player_basic_xp);
    // Past the int range the bar simply stays full-length; converting such a float is undefined.
    if (!(need < 2147483520.0f)) return std::numeric_limits<int>::max();
    return static_cast<int>(need);
}

void PlayerLevelManager::Awake() {
    player_level_manager = this;
    published_player_level_saver = this;
    player_lvl = NonNegative(GlobalData::GetInt("PlayerLvl"));
    current_xp = NonNegative(GlobalData::GetInt("PlayerXP"));
    new_xp = ExperienceNeed(player_lvl);
    // Before any unit takes its stats on its first tick.
    ClassicDifficultSystem::player_level_manager = this;
}

void PlayerLevelManager::Start() {
    if (auto* s = slider.get()) {
        s->SetMaxValue(static_cast<float>(new_xp));
        s->SetValue(static_cast<float>(current_xp));
    }
    if (auto* t = txt_player_lvl.get()) t->text = "Player Level: " + std::to_string(player_lvl);
    if (auto* t = txt_player_xp.get())
        t->text = "XP " + std::to_string(current_xp) + " / " + std::to_string(new_xp);
}

void PlayerLevelManager::OnDestroy() {
    if (published_player_level_saver == this) published_player_level_saver = nullptr;
}

void PlayerLevelManager::AddXP(int amount) {
    current_xp = engine::SaturatingAdd(current_xp, amount);
    CheckNewLvl();
}

void PlayerLevelManager::CheckNewLvl() {
    if (current_xp >= new_xp) {
        player_lvl = engine::SaturatingAdd(player_lvl, 1);
        // Experience beyond the need is dropped, not carried over.
        current_xp = 0;
        new_xp = ExperienceNeed(player_lvl);
        if (auto* s = slider.get()) s->SetMaxValue(static_cast<float>(new_xp));
        // Two spaces after a level-up: the caption the battle has always shown.
        if (auto* t = txt_player_lvl.get()) t->text = "Player Level:  " + std::to_string(player_lvl);
        if (auto* banner = NewLvlAnimation::new_lvl_animation.get()) banner->Enable();
    }
    ShowXP();
}

void PlayerLevelManager::ShowXP() {
    if (auto* s = slider.get()) s->SetValue(static_cast<float>(current_xp));
    if (auto* t = txt_player_xp.get())
        t->text = "XP " + std::to_string(current_xp) + " / " + std::to_string(new_xp);
}

void PlayerLevelManager::SaveStatistics() {
    GlobalData::SetInt("PlayerLvl", player_lvl);
    GlobalData::SetInt("PlayerXP", current_xp);
}

float PlayerLevelManager::CalculatePlayerXP() const {
    return engine::Pow(static_cast<float>(player_lvl), ClassicDifficultSystem::player_exponent) *
           static_cast<float>(ClassicDifficultSystem::player_basic_xp);
}

}  // namespace game
