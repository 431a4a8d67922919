/*
 * Keeps the chosen kind and its level, fills the unit sheet from them and carries out purchases.
 * OpenMenu sets that state and BuyOrUpgradeUnit advances it, and both finish through UpdateInfo,
 * so the texts follow the state. A level of 0 or below selects the gold side throughout, and a
 * positive level the gems side.
 */
#include "game/menus/guild_manager.h"

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/ui/label.h"
#include "game/battle/units/classic_difficult_system.h"
#include "game/data/global_data.h"
#include "game/menus/guild_take_unit_stats.h"
#include "game/menus/guild_unit_button.h"
#include "game/menus/menu_gold_and_gems_info.h"
#include "game/texts/global_translate_system.h"
#include "game/texts/guild_unit_info.h"

namespace game {
namespace {

// Unlocking prices. "Warrior" (owned from the start), "Archer" (won, not bought) and summoned
// kinds are not here and cost 0.
constexpr std::array<std::pair<std::string_view, int32_t>, 12> kGoldCosts{{
    {"Thief", 2000},
    {"Knight", 3500},
    {"Ninja", 5500},
    {"Necromancer", 7500},
    {"Elf Maiden", 8500},
    {"Steel Bat", 9000},
    {"Tinker", 9500},
    {"Paladin", 9500},
    {"Gunslinger", 9500},
    {"Shieldman", 10000},
    {"Megumi", 11000},
    {"Dark Knight", 11500},
}};

// A stored level can be anything a damaged store holds; the next level must not overflow.
int32_t NextLevel(int32_t lvl) { return lvl < std::numeric_limits<int32_t>::max() ? lvl + 1 : lvl; }

// Truncation toward zero that stays defined for results outside int (huge levels) and NaN.
int32_t Truncate(float value) {
    // NaN fails both comparisons below and would reach the cast, where converting it is undefined.
    if (std::isnan(value)) return 0;
    constexpr float kMax = 2147483520.0f;  // the largest float below 2^31
    // The limit is compared as a float because the int32 maximum has no exact float form and would
    // round up to 2^31. Ordinary values pass both checks, so 12.9 gives 12 and -3.7 gives -3.
    if (value >= kMax) return std::numeric_limits<int32_t>::max();
    if (value <= -kMax) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

void SetText(const engine::Ref<engine::ui::Label>& label, std::string text) {
    if (auto* l = label.get()) l->text = std::move(text);
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (auto* o = object.get()) o->SetActive(shown);
}

// A key without a translation gives an empty text, so the sheet still opens.
std::string Short(std::string_view key) { return GlobalTranslateSystem::TranslateShortText(key).value_or(""); }

}  // namespace

void GuildManager::Awake() {
    // Published here so that the sheet's buttons can pick it up in their Start.
    guild_manager = this;
    money_info = gameObject().GetComponent<MenuGoldAndGemsInfo>();
    unit_info = gameObject().GetComponent<GuildUnitInfo>();
    audio_s = gameObject().GetComponent<engine::AudioSource>();
    units_stats = gameObject().GetComponent<GuildTakeUnitStats>();
    isOn = GlobalData::GetInt("Sound") != 0;
}

// A linear search with exact comparison: "Thief" gives 2000, while "Archer" finds no row and gives
// 0.
int32_t GuildManager::GetUnitGoldCost(std::string_view code) {
    for (const auto& [unit_class, gold] : kGoldCosts)
        if (unit_class == code) return gold;
    return 0;
}

void GuildManager::OpenMenu(std::string_view unit_name, int32_t level, engine::Ref<engine::GameObject> avatar,
                            engine::Ref<GuildUnitButton> button) {
    // The avatar and button belong to the kind, so they are replaced only when the kind changes.
    // The level is taken on every opening, since it can differ for the same kind.
    if (unit_name != ChoosedUnit) {
        ChoosedUnit = std::string(unit_name);
        unit_button = button;
        big_avatar = avatar;
    }
    if (isOn)
        if (auto* sound = audio_s.get()) sound->Play();
    unit_lvl = level;
    // The sheet is shown before UpdateInfo fills it, and unit_lvl must be set by then because the
    // texts and the price group depend on it.
    Show(menu, true);
    Show(big_avatar, true);
    UpdateInfo();
}

void GuildManager::CloseMenu() {
    Show(big_avatar, false);
    Show(menu, false);
}

void GuildManager::UpdateInfo() {
    if (unit_lvl <= 0) {
        SetText(txt_menu_title, Short("Purchase") + ":");
        SetText(txt_unit_name, ChoosedUnit + "\n" + Short("Locked") + ".");
        SetText(txt_gold_cost, std::to_string(GetUnitGoldCost(ChoosedUnit)));
        Show(menu_gold_obj, true);
        Show(menu_gems_obj, false);
    } else {
        SetText(txt_menu_title, Short("Upgrade") + ":");
        SetText(txt_unit_name, ChoosedUnit + "\nLvl " + std::to_string(unit_lvl));
        SetText(txt_current_gems, std::to_string(GlobalData::GetInt("Gems")) + " -");
        // The upgrade price is the current level itself: going from level 3 to 4 shows and costs 3
        // gems.
        SetText(txt_gems_cost, std::to_string(unit_lvl));
        Show(menu_gold_obj, false);
        Show(menu_gems_obj, true);
    }
    if (const GuildUnitInfo* info = unit_info.get()) {
        SetText(txt_unit_info, std::string(info->GetUnitHistory()));
        SetText(txt_unit_perks, std::string(info->GetUnitPerks()));
    }
    // For a locked kind at level 0 this compares level 0 with level 1. At the int32 maximum both
    // sides show the same level.
    const int32_t next = NextLevel(unit_lvl);
    SetText(txt_unit_stats, "HP  " + std::to_string(GetStats(true, unit_lvl)) + "  ->  " +
                                std::to_string(GetStats(true, next)) + "\nDMG  " +
                                std::to_string(GetStats(false, unit_lvl)) + "  ->  " +
                                std::to_string(GetStats(false, next)));
}

// Takes payment without checking the balance, so the caller must have done that. A Thief at level
// 0 costs 2000 gold and becomes level 1; the next call takes 1 gem and makes it level 2.
void GuildManager::BuyOrUpgradeUnit() {
    if (unit_lvl <= 0) {
        GlobalData::AddInt("Gold", -GetUnitGoldCost(ChoosedUnit));
        GlobalData::AddInt("StatsUnitsUnlocked", 1);
    } else {
        GlobalData::AddInt("Gems", -unit_lvl);
    }
    // The level rises only after the payment, because the price is worked out from the old level.
    unit_lvl = NextLevel(unit_lvl);
    GlobalData::SetInt(ChoosedUnit, unit_lvl);
    UpdateInfo();
    // The stored level and balances are already written at this point, so the kind's button and
    // the money display refresh after the change.
    if (auto* button = unit_button.get()) button->UpdateText();
    if (auto* money = money_info.get()) money->UpdateInfo();
}

// Takes the kind's base value and scales it to the level through ClassicDifficultSystem. Without
// the stats component the base is 0.
int32_t GuildManager::GetStats(bool isHP, int32_t lvl) const {
    const GuildTakeUnitStats* stats = units_stats.get();
    const float base = !stats ? 0.0f : isHP ? stats->GetUnitHP(ChoosedUnit) : stats->GetUnitDMG(ChoosedUnit);
    return Truncate(ClassicDifficultSystem::CalculateAllyStatsGuild(base, lvl));
}

}  // namespace game
