/*
 * Checks the guild's story and perk texts by looking them up with a class name and a language code
 * and comparing the result with fixed strings or with another class's text. kDescribedClasses ties
 * the first and last tests together: one asks the getters for each name in it, the other matches
 * it against the raw tables. A class that gains texts must therefore join that list, or the row
 * count in the last test no longer agrees.
 */
#include "game/texts/unit_lore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string_view>

#include "game/texts/utf8.h"

namespace {

using game::UnitLore;

// The player's unit classes that the guild describes.
constexpr std::string_view kDescribedClasses[] = {
    "Warrior", "Knight", "Dark Knight", "Paladin", "Shieldman", "Steel Bat", "Thief",
    "Ninja",   "Archer", "Elf Maiden",  "Gunslinger", "Tinker", "Necromancer",
};

TEST(UnitLoreTest, EveryDescribedClassHasStoryAndPerksInBothLanguages) {
    for (std::string_view unit_class : kDescribedClasses) {
        SCOPED_TRACE(unit_class);
        const std::string_view story_en = UnitLore::GetUnitHistory(unit_class, "en");
        const std::string_view story_ru = UnitLore::GetUnitHistory(unit_class, "ru");
        const std::string_view perks_en = UnitLore::GetUnitPerks(unit_class, "en");
        const std::string_view perks_ru = UnitLore::GetUnitPerks(unit_class, "ru");
        for (std::string_view text : {story_en, story_ru, perks_en, perks_ru}) {
            EXPECT_FALSE(text.empty());
            EXPECT_TRUE(game::Utf8::IsValid(text));
        }
        // Catches a Russian story that merely repeats the English one. The perk lists need no such
        // check, because their headers below already differ.
        EXPECT_NE(story_en, story_ru);
        EXPECT_TRUE(perks_en.starts_with("Perks:\n"));
        EXPECT_TRUE(perks_ru.starts_with("Перки:\n"));
        // Equal newline counts keep the translations parallel, one line per perk. Warrior has two
        // in each language: one after the header and one between its two perks, with none at the
        // end.
        EXPECT_EQ(std::count(perks_en.begin(), perks_en.end(), '\n'), std::count(perks_ru.begin(), perks_ru.end(), '\n'));
    }
}

// The language code is matched exactly, so "RU" and "ru " get English just like "de" or an empty
// code. The double spaces are part of the expected texts.
TEST(UnitLoreTest, RussianOnlyForExactlyRu) {
    const std::string_view english = "A brave warrior who fights for the good of people.  Great health and damage.";
    const std::string_view russian = "Бравый воин, сражающийся на благо людей.  Имеет хорошие показатели здоровья и урона.";
    struct Case {
        std::string_view language;
        std::string_view story;
        std::string_view perks;
    };
    for (const Case& c : {Case{"ru", russian, "Перки:\n- Отражение  Снаряда\n- Парирование  Атаки"},
                          Case{"en", english, "Perks:\n- Shell  Block\n- Parry  Stun"},
                          Case{"", english, "Perks:\n- Shell  Block\n- Parry  Stun"},
                          Case{"RU", english, "Perks:\n- Shell  Block\n- Parry  Stun"},
                          Case{"ru ", english, "Perks:\n- Shell  Block\n- Parry  Stun"},
                          Case{"de", english, "Perks:\n- Shell  Block\n- Parry  Stun"}}) {
        // The quotes in the failure message make an empty code or a trailing space visible.
        EXPECT_EQ(UnitLore::GetUnitHistory("Warrior", c.language), c.story) << '"' << c.language << '"';
        EXPECT_EQ(UnitLore::GetUnitPerks("Warrior", c.language), c.perks) << '"' << c.language << '"';
    }
}

// An unknown class has no fallback, unlike an unknown language: a different case or a trailing
// space is enough to yield an empty text.
TEST(UnitLoreTest, ClassesWithoutTextsYieldEmpty) {
    for (std::string_view unit_class : {"Megumi", "Undead", "Turret", "Goblin Melee", "warrior", "Warrior ", ""}) {
        for (std::string_view language : {"en", "ru"}) {
            EXPECT_EQ(UnitLore::GetUnitHistory(unit_class, language), "") << unit_class;
            EXPECT_EQ(UnitLore::GetUnitPerks(unit_class, language), "") << unit_class;
        }
    }
}

TEST(UnitLoreTest, SharedAndIrregularPerkLists) {
    for (std::string_view language : {"en", "ru"}) {
        EXPECT_EQ(UnitLore::GetUnitPerks("Tinker", language), UnitLore::GetUnitPerks("Warrior", language));
        EXPECT_EQ(UnitLore::GetUnitPerks("Ninja", language), UnitLore::GetUnitPerks("Thief", language));
        EXPECT_EQ(UnitLore::GetUnitPerks("Dark Knight", language), UnitLore::GetUnitPerks("Knight", language));
        EXPECT_NE(UnitLore::GetUnitPerks("Paladin", language), UnitLore::GetUnitPerks("Knight", language));
    }
    // The Shieldman's lists keep their own spacing, and the Russian one ends without a dash.
    EXPECT_TRUE(UnitLore::GetUnitPerks("Shieldman", "en").ends_with("\n- Deep Cut\n- Damage Reduce"));
    EXPECT_TRUE(UnitLore::GetUnitPerks("Shieldman", "ru").ends_with("\n- Глубокий порез\nПоглощение Урона"));
    // The Thief's "Deep  Cut" has two spaces where the Shieldman's has one, so the two spellings
    // cannot be merged.
    EXPECT_EQ(UnitLore::GetUnitPerks("Thief", "en"), "Perks:\n- Deep  Cut\n- Evasion");
}

TEST(UnitLoreTest, TablesHoldOneRowPerClass) {
    for (const auto table : {UnitLore::Histories(), UnitLore::PerkLists()}) {
        for (std::string_view unit_class : kDescribedClasses) {
            // Exactly one match rules out both a missing row and a duplicate.
            EXPECT_EQ(std::count_if(table.begin(), table.end(),
                                    [&](const game::UnitLoreText& row) { return row.unit_class == unit_class; }),
                      1)
                << unit_class;
        }
        // With one row found for each of the 13 names, an equal size leaves no room for a row of
        // an unlisted class.
        EXPECT_EQ(table.size(), std::size(kDescribedClasses));
    }
}

}  // namespace
