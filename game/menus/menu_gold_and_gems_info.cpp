/*
 * Copies the stored "Gold" and "Gems" integers into two labels as decimal text, at start and again
 * on each UpdateInfo call; an unset label is skipped.
 */
#include "game/menus/menu_gold_and_gems_info.h"

#include <string>

#include "engine/ui/label.h"
#include "game/data/global_data.h"

namespace game {

void MenuGoldAndGemsInfo::Start() { UpdateInfo(); }

void MenuGoldAndGemsInfo::UpdateInfo() {
    if (auto* gold = txt_gold.get()) gold->text = std::to_string(GlobalData::GetInt("Gold"));
    if (auto* gems = txt_gems.get()) gems->text = std::to_string(GlobalData::GetInt("Gems"));
}

}  // namespace game
