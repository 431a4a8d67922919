/*
 * Awake collects the labels and price groups by child index, Start fetches the guild and fills
 * them, and a tap hands the role, the level and this button to the guild. The level is read from
 * the store only in UpdateText, so after it changes UpdateText must run again, or the sheet opens
 * with the old one.
 */
#include "game/menus/guild_unit_button.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/data/global_data.h"
#include "game/menus/guild_manager.h"
#include "game/menus/menu_buttons.h"

namespace game {
namespace {

// A null group or a missing first child yields null, which UpdateText then skips.
engine::ui::Label* LabelOnFirstChild(const engine::GameObject* group) {
    const engine::GameObject* first = group ? group->transform().GetChild(0) : nullptr;
    return first ? first->GetComponent<engine::ui::Label>() : nullptr;
}

}  // namespace

void GuildUnitButton::Awake() {
    engine::Transform& t = transform();
    button_ = gameObject().GetComponent<engine::ui::Button>();
    if (auto* button = button_.get())
        button->AddListener([self = engine::Ref<GuildUnitButton>(this)] {
            if (auto* b = self.get()) b->TaskOnClick();
        });
    if (engine::GameObject* info = t.GetChild(1)) txt_unit_info = info->GetComponent<engine::ui::Label>();
    gold_obj = t.GetChild(2);
    txt_gold_cost = LabelOnFirstChild(gold_obj.get());
    gems_obj = t.GetChild(3);
    txt_gem_cost = LabelOnFirstChild(gems_obj.get());
}

void GuildUnitButton::Start() {
    guild_manager = GuildManager::guild_manager;
    UpdateText();
}

void GuildUnitButton::UpdateText() {
    const std::string role(RoleName(gameObject()));
    unit_lvl = GlobalData::GetInt(role);
    auto* info = txt_unit_info.get();
    // Level 0 or below counts as locked: the gold group is shown with the purchase price and the
    // gems group is hidden. From level 1 on it is the reverse.
    if (unit_lvl <= 0) {
        // The Archer is won in battle, never bought.
        if (role == "Archer")
            if (auto* button = button_.get()) button->interactable = false;
        if (info) info->text = role + ",  Locked.";
        if (auto* cost = txt_gold_cost.get()) cost->text = std::to_string(GuildManager::GetUnitGoldCost(role));
        if (auto* gold = gold_obj.get()) gold->SetActive(true);
        if (auto* gems = gems_obj.get()) gems->SetActive(false);
    } else {
        if (info) info->text = role + ",  Lvl " + std::to_string(unit_lvl);
        // The gem price equals the current level, so a kind at level 3 reads "Lvl 3" and costs 3
        // gems.
        if (auto* cost = txt_gem_cost.get()) cost->text = std::to_string(unit_lvl);
        if (auto* gold = gold_obj.get()) gold->SetActive(false);
        if (auto* gems = gems_obj.get()) gems->SetActive(true);
    }
}

void GuildUnitButton::TaskOnClick() {
    if (auto* guild = guild_manager.get())
        guild->OpenMenu(RoleName(gameObject()), unit_lvl, big_avatar, engine::Ref<GuildUnitButton>(this));
}

}  // namespace game
