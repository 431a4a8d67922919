/*
 * Finds a guide line by its key in a fixed table and returns a fresh string in the current
 * language. The rows are views of string literals in static storage, so the span from Lines stays
 * valid for the whole run, while Get reads the shared language anew at each call.
 */
#include "game/texts/guide_texts.h"

#include <algorithm>
#include <array>

#include "game/texts/global_translate_system.h"

namespace game {
namespace {

// Keep keys unique: the search stops at the first match, so a second row with the same key would
// never be shown.
constexpr std::array kLines = std::to_array<GuideLine>({
    {"TutorialLane",
     "Now tap a green lane button: the Warrior walks in along that lane.",
     "Теперь нажмите зелёную кнопку линии: Воин выйдет на эту линию."},
    {"ArcherUnlocked",
     "The Archer has joined your guild! In the Inventory, tap the Archer, then an empty slot.",
     "Лучник вступил в Вашу гильдию! В Инвентаре нажмите на Лучника, затем на пустой слот."},
    {"DefeatTip",
     "Tip: upgrade your units in the Guild, take other units into battle and boost your mana.",
     "Совет: улучшайте юнитов в Гильдии, берите в бой других юнитов и ускоряйте ману."},
    {"WaveCaption", "Wave", "Волна"},
    {"NotEnoughGems", "Not enough gems", "Недостаточно гемов"},
    {"NotEnoughGold", "Not enough gold", "Недостаточно золота"},
    {"LockedUnit",
     "Locked: buy this unit in the Guild first.",
     "Заблокирован: сначала купите этого юнита в Гильдии."},
    {"PurchasesUnavailable",
     "Purchases are not available in this version of the game.",
     "Покупки недоступны в этой версии игры."},
});

}  // namespace

std::string GuideTexts::Get(std::string_view key) {
    const auto found = std::find_if(kLines.begin(), kLines.end(), [&](const GuideLine& l) { return l.key == key; });
    if (found == kLines.end()) return std::string(key);
    // An empty language, as it is before the scene manager sets it, takes the English branch.
    return std::string(GlobalTranslateSystem::language == "ru" ? found->russian : found->english);
}

std::span<const GuideLine> GuideTexts::Lines() { return kLines; }

}  // namespace game
