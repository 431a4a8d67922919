#pragma once
// The guild's texts for a unit kind: a short story with a hint of its strengths, and the list of
// its perks, in English and Russian. Thirteen of the player's unit classes have them; any other
// class (also "Megumi", which the guild sells) has none. The perk lists are fixed display texts,
// not read from the unit definitions.
#include <span>
#include <string_view>

namespace game {

struct UnitLoreText {
    std::string_view unit_class;
    std::string_view english;
    std::string_view russian;
};

class UnitLore {
public:
    UnitLore() = delete;

    // The story of `unit_class` (exact, case-sensitive match): Russian when `language` is exactly
    // "ru", English for every other value, also an empty one; "" for a class without a story.
    // The text has static storage.
    static std::string_view GetUnitHistory(std::string_view unit_class, std::string_view language);
    // The perk list of `unit_class` by the same rules. It begins with a heading line.
    static std::string_view GetUnitPerks(std::string_view unit_class, std::string_view language);

    // One row per unit class, for the checks that both languages are whole.
    static std::span<const UnitLoreText> Histories();
    static std::span<const UnitLoreText> PerkLists();
};

}  // namespace game
