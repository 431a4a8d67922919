#pragma once
// The guild: the unit sheet that unlocks a kind for gold (level 0 to 1) and raises an owned kind
// for gems (level L to L + 1 costs L gems, with no highest level). A kind's level lives under
// its unit class key; 0 means not owned.
//
// The manager checks no balance itself: the purchase button offers a purchase only when the
// balance covers it.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine
namespace engine::ui {
class Label;
}

namespace game {

class MenuGoldAndGemsInfo;
class GuildUnitInfo;
class GuildUnitButton;
class GuildTakeUnitStats;

class GuildManager : public engine::BehaviourOf<GuildManager> {
public:
    static inline engine::Ref<GuildManager> guild_manager;

    // Set in the scene.
    engine::Ref<engine::GameObject> menu;           // the unit sheet
    engine::Ref<engine::GameObject> menu_gold_obj;  // gold price group (a purchase)
    engine::Ref<engine::GameObject> menu_gems_obj;  // gems group (an upgrade)
    engine::Ref<engine::ui::Label> txt_gold_cost;
    engine::Ref<engine::ui::Label> txt_current_gems;
    engine::Ref<engine::ui::Label> txt_gems_cost;
    engine::Ref<engine::ui::Label> txt_menu_title;
    engine::Ref<engine::ui::Label> txt_unit_name;
    engine::Ref<engine::ui::Label> txt_unit_info;
    engine::Ref<engine::ui::Label> txt_unit_perks;
    engine::Ref<engine::ui::Label> txt_unit_stats;

    // Fetched from this object on creation.
    engine::Ref<MenuGoldAndGemsInfo> money_info;
    engine::Ref<GuildUnitInfo> unit_info;
    engine::Ref<engine::AudioSource> audio_s;
    engine::Ref<GuildTakeUnitStats> units_stats;

    std::string ChoosedUnit;  // the kind on the sheet
    int32_t unit_lvl = 0;     // its level as the sheet knows it
    engine::Ref<GuildUnitButton> unit_button;
    engine::Ref<engine::GameObject> big_avatar;
    bool isOn = false;

    void Awake() override;

    void OpenMenu(std::string_view unit_name, int32_t level, engine::Ref<engine::GameObject> avatar,
                  engine::Ref<GuildUnitButton> button);
    void CloseMenu();
    void UpdateInfo();
    void BuyOrUpgradeUnit();

    // Health (isHP) or damage of ChoosedUnit at `lvl`, truncated toward zero.
    int32_t GetStats(bool isHP, int32_t lvl) const;
    int32_t GetUnitGoldCost() const { return GetUnitGoldCost(ChoosedUnit); }
    // The unlocking price of `code`; 0 for a class outside the price table.
    static int32_t GetUnitGoldCost(std::string_view code);
};

}  // namespace game
