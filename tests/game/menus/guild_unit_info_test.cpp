// The unit sheet's story and perks: the guild's chosen kind in the stored language, Russian only
// for exactly "ru", nothing for a kind without texts.
#include "game/texts/guild_unit_info.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/label.h"
#include "game/menus/guild_manager.h"
#include "tests/game/menus/guild_menu_fixture.h"

namespace game {
namespace {

// Checks the texts along two paths. The parameterised test stores a language, loads the guild,
// taps the knight and compares both labels with these constants; the other scene tests set the
// guild's chosen kind directly and ask GuildUnitInfo. Language is written before each load, and
// the guild must be loaded before a kind can be chosen. The last test uses a bare object with no
// scene at all.
constexpr const char* kKnightEn =
    "A brave and strong knight who is unafraid of any enemy.  High health and damage, heavy armor absorbs some of "
    "the damage.";
constexpr const char* kKnightRu =
    "Отважный и сильный рыцарь, которому не страшен ни один враг.  Много здоровья и урона, тяжёлая броня "
    "поглащает часть урона.";
constexpr const char* kKnightPerksEn = "Perks:\n- Shell  Block\n- Parry  Stun\n- Damage  Reduce";
constexpr const char* kKnightPerksRu = "Перки:\n- Отражение  Снаряда\n- Парирование  Атаки\n- Поглощение  Урона";

struct SheetCase {
    const char* stored_language;
    const char* lore;
    const char* perks;
};

class GuildUnitInfoTest : public testing::MenuSceneTest, public ::testing::WithParamInterface<SheetCase> {
protected:
    // The component sits on the GuildManager object, so a guild scene must be loaded first.
    GuildUnitInfo& Info() { return Get<GuildUnitInfo>("GuildManager"); }
    std::string Text(const std::string& label) { return Get<engine::ui::Label>(label).text; }
};

TEST_P(GuildUnitInfoTest, TheKnightsSheetShowsItsStoryAndPerksInTheStoredLanguage) {
    const SheetCase& k = GetParam();
    GlobalData::SetString("Language", k.stored_language);
    Load(kGuildScene);
    Tap("BtnKnight");
    EXPECT_EQ(Text("LblUnitInfo"), k.lore);
    EXPECT_EQ(Text("LblUnitPerks"), k.perks);
    // The getter must give the same story as the label, so the sheet and direct callers agree.
    EXPECT_EQ(Info().GetUnitHistory(), k.lore);
}

INSTANTIATE_TEST_SUITE_P(Languages, GuildUnitInfoTest,
                         ::testing::Values(SheetCase{"en", kKnightEn, kKnightPerksEn},
                                           SheetCase{"ru", kKnightRu, kKnightPerksRu},
                                           // Anything but exactly "ru" reads English.
                                           SheetCase{"", kKnightEn, kKnightPerksEn},
                                           SheetCase{"RU", kKnightEn, kKnightPerksEn},
                                           SheetCase{"de", kKnightEn, kKnightPerksEn}),
                         [](const auto& info) {
                             // A test name may not be empty, so the case with no stored language
                             // is called "Empty".
                             const std::string l = info.param.stored_language;
                             return l.empty() ? std::string("Empty") : l;
                         });

class GuildUnitInfoChoiceTest : public testing::MenuSceneTest {
protected:
    GuildUnitInfo& Info() { return Get<GuildUnitInfo>("GuildManager"); }
    // Writes through the shared guild_manager pointer without a tap, which allows kinds that have
    // no button. Call it only after Load.
    void Choose(const char* unit_class) { GuildManager::guild_manager->ChoosedUnit = unit_class; }
};

TEST_F(GuildUnitInfoChoiceTest, FollowsTheGuildsChoiceAtEveryCall) {
    Load(kGuildScene);
    Choose("Tinker");
    // Kept as a separate string, so the comparison still holds the Tinker's list after the choice
    // moves on.
    const std::string tinker(Info().GetUnitPerks());
    Choose("Warrior");
    EXPECT_EQ(Info().GetUnitPerks(), tinker) << "the Tinker and the Warrior share one list";
    EXPECT_EQ(tinker, "Perks:\n- Shell  Block\n- Parry  Stun");
    Choose("Thief");
    const std::string thief(Info().GetUnitPerks());
    Choose("Ninja");
    EXPECT_EQ(Info().GetUnitPerks(), thief);
    EXPECT_NE(thief, tinker);
    Choose("Shieldman");
    EXPECT_EQ(Info().GetUnitPerks(), "Perks:\n- Shell  Block\n- Parry  Stun\n- Deep Cut\n- Damage Reduce");
}

TEST_F(GuildUnitInfoChoiceTest, TheRussianShieldmanListEndsWithoutADash) {
    GlobalData::SetString("Language", "ru");
    Load(kGuildScene);
    Choose("Shieldman");
    const std::string perks(Info().GetUnitPerks());
    // Takes what follows the last line break. Had there been none, rfind would give npos, npos + 1
    // wraps to 0, and the whole text would be compared.
    EXPECT_EQ(perks.substr(perks.rfind('\n') + 1), "Поглощение Урона");
}

TEST_F(GuildUnitInfoChoiceTest, KindsWithoutTextsShowNothing) {
    for (const char* language : {"en", "ru"}) {
        GlobalData::SetString("Language", language);
        Load(kGuildScene);
        // Besides two kinds without texts, the list tries an empty name and a lower-case "knight",
        // which must not match the Knight: case counts.
        for (const char* unit_class : {"Megumi", "Undead", "", "knight"}) {
            Choose(unit_class);
            EXPECT_EQ(Info().GetUnitHistory(), "") << language << " " << unit_class;
            EXPECT_EQ(Info().GetUnitPerks(), "") << language << " " << unit_class;
        }
    }
    // Megumi is sold all the same, at the bottom of the list; her sheet opens with empty texts.
    for (int page = 0; page < 3; ++page) Tap("BtnDown");
    // Tap aims at where the element is when it is called, so the list gets 300 frames, five
    // seconds, to come to rest.
    Frames(300);
    Tap("BtnMegumi");
    EXPECT_EQ(Get<engine::ui::Label>("LblUnitInfo").text, "");
    // The title is Russian because the loop above ended with "ru" stored and that scene is still
    // loaded.
    EXPECT_EQ(Get<engine::ui::Label>("LblTitle").text, "Приобрести:");
}

// No fixture, engine or guild here: both getters must return empty text when there is no manager
// to ask for the chosen kind.
TEST(GuildUnitInfoAlone, WithoutAGuildItHasNothingToSay) {
    GuildUnitInfo info;
    EXPECT_EQ(info.GetUnitHistory(), "");
    EXPECT_EQ(info.GetUnitPerks(), "");
}

}  // namespace
}  // namespace game
