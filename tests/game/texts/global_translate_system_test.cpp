#include "game/texts/global_translate_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/texts/utf8.h"

namespace {

using game::GlobalTranslateSystem;
using Lookup = std::optional<std::string> (*)(std::string_view);

// The language is process-wide; every test leaves it as it found it.
class GlobalTranslateSystemTest : public ::testing::Test {
protected:
    void SetUp() override { saved_ = GlobalTranslateSystem::language; }
    void TearDown() override { GlobalTranslateSystem::language = saved_; }

private:
    std::string saved_;
};

// The tricky characters are written as escapes here so that a table that lost them (a Latin c, a
// plain apostrophe, one space for two) cannot match by accident.
constexpr std::string_view kTowerDefence = "Tower Defen\u0441e (soon)";  // Cyrillic es, U+0441
constexpr std::string_view kTowerDefenceLatin = "Tower Defence (soon)";

struct LookupCase {
    const char* language;
    Lookup lookup;
    std::string_view code;
    std::optional<std::string> expected;
};

TEST_F(GlobalTranslateSystemTest, LooksUpKeysExactlyInEachLanguage) {
    const auto shrt = &GlobalTranslateSystem::TranslateShortText;
    const auto stats = &GlobalTranslateSystem::TranslateStatsText;
    const auto lng = &GlobalTranslateSystem::TranslateLongText;
    const std::vector<LookupCase> cases = {
        // Short texts.
        {"ru", shrt, "Menu", "\u041c\u0435\u043d\u044e"},
        {"ru", shrt, "Player Level:", "Уровень игрока:"},
        {"ru", shrt, "Tap to play", "Нажмите, чтобы играть"},
        {"ru", shrt, "Inventory", "Инвентарь"},
        {"ru", shrt, "Choose  gamemode:", "Выберите  режим:"},
        {"ru", shrt, kTowerDefence, "Защита Башни (скоро)"},
        {"ru", shrt, "Arena", "Arena"},
        {"ru", shrt, "Donation", "Пожертвования"},
        // Not found in Russian: another case, one space for two, a Latin c, no colon, unlisted.
        {"ru", shrt, "menu", std::nullopt},
        {"ru", shrt, "Choose gamemode:", std::nullopt},
        {"ru", shrt, kTowerDefenceLatin, std::nullopt},
        {"ru", shrt, "Player Level", std::nullopt},
        {"ru", shrt, "Empty", std::nullopt},
        {"ru", shrt, "", std::nullopt},
        {"ru", shrt, "Enemies defeated", std::nullopt},  // a statistics key, not a short one
        // English: the key itself, listed or not.
        {"en", shrt, kTowerDefence, std::string(kTowerDefence)},
        {"en", shrt, "Choose  gamemode:", "Choose  gamemode:"},
        {"en", shrt, "Not a label at all", "Not a label at all"},
        {"en", shrt, "", ""},
        // Statistics texts: two keys share one Russian text.
        {"ru", stats, "Gems received", "Гемов получено"},
        {"ru", stats, "Gems collected", "Гемов получено"},
        {"ru", stats, "Arena Record", "Рекорд Арены"},
        {"ru", stats, "Donation", "Пожертвования"},
        {"ru", stats, "Menu", std::nullopt},
        {"ru", stats, "gems received", std::nullopt},
        {"en", stats, "Gems received", "Gems received"},
        {"en", stats, "Anything", "Anything"},
        // Long texts: a code in both languages, nothing for anything else even in English.
        {"en", lng, "Tutorial1", "The Warrior needs your help! Click this button to select a unit."},
        {"en", lng, "Warrior2", "Run away from here!\nI\u2019ll deal with them!"},
        {"ru", lng, "Warrior2", "Бегите отсюда!\nЯ с ними разберусь!"},
        {"ru", lng, "Rate Msg", "Поделитесь своим мнением об игре на Play Market. Спасибо!"},
        {"en", lng, "Menu", std::nullopt},
        {"en", lng, "tutorial1", std::nullopt},
        {"en", lng, "Tutorial4", std::nullopt},
        {"ru", lng, "", std::nullopt},
        // Any language but exactly "en" or "ru" translates nothing, every table.
        {"", shrt, "Menu", std::nullopt},
        {"", stats, "Victories", std::nullopt},
        {"", lng, "Tutorial1", std::nullopt},
        {"EN", shrt, "Menu", std::nullopt},
        {"RU", lng, "Tutorial1", std::nullopt},
        {"ru ", shrt, "Menu", std::nullopt},
        {"de", stats, "Victories", std::nullopt},
    };
    for (const LookupCase& c : cases) {
        GlobalTranslateSystem::language = c.language;
        EXPECT_EQ(c.lookup(c.code), c.expected) << "language \"" << c.language << "\", key \"" << c.code << "\"";
    }
}

TEST_F(GlobalTranslateSystemTest, SpecialCharactersSurviveByteForByte) {
    const auto find_key = [](std::string_view key) {
        for (const game::CatalogueText& row : GlobalTranslateSystem::ShortTexts()) {
            if (row.key == key) return true;
        }
        return false;
    };
    // D1 81 is the Cyrillic es; a Latin "c" in its place would be another key.
    EXPECT_TRUE(find_key("Tower Defen\xD1\x81" "e (soon)"));
    EXPECT_FALSE(find_key(kTowerDefenceLatin));

    GlobalTranslateSystem::language = "en";
    const std::string warrior2 = GlobalTranslateSystem::TranslateLongText("Warrior2").value_or("");
    EXPECT_NE(warrior2.find("I\xE2\x80\x99ll"), std::string::npos) << "typographic apostrophe U+2019";
    EXPECT_EQ(warrior2.find('\''), std::string::npos);
}

TEST_F(GlobalTranslateSystemTest, LanguageSwitchTakesEffectOnTheNextLookup) {
    GlobalTranslateSystem::language = "en";
    EXPECT_EQ(GlobalTranslateSystem::TranslateShortText("Guild"), "Guild");
    EXPECT_EQ(GlobalTranslateSystem::TranslateLongText("Warrior3"), "I need a backup, now!");
    GlobalTranslateSystem::language = "ru";
    EXPECT_EQ(GlobalTranslateSystem::TranslateShortText("Guild"), "Гильдия");
    EXPECT_EQ(GlobalTranslateSystem::TranslateLongText("Warrior3"), "Мне срочно нужно подкрепление!");
    GlobalTranslateSystem::language = "en";
    EXPECT_EQ(GlobalTranslateSystem::TranslateShortText("Guild"), "Guild");
}

// The keys other screens build their texts from: a typo in a table row would leave that screen
// blank in Russian.
TEST_F(GlobalTranslateSystemTest, EveryKeyTheScreensAskForHasARussianText) {
    GlobalTranslateSystem::language = "ru";
    for (const char* key : {"Loading", "Purchase", "Upgrade", "Locked", "Tap to play", "Player Level:", "Menu",
                            "Play", "Inventory", "Guild", "Stats", "Donation", "Settings", "Classic", "Arena",
                            "Restart", "Continue", "Pause", "Resume", "Back", "Level:", "Choose units:"}) {
        EXPECT_TRUE(GlobalTranslateSystem::TranslateShortText(key).has_value()) << key;
    }
    for (const char* key : {"Enemies defeated", "Units summoned", "Victories", "Defeats", "Gold earned",
                            "Gems collected", "Units unlocked", "Arena Record", "Gems received"}) {
        EXPECT_TRUE(GlobalTranslateSystem::TranslateStatsText(key).has_value()) << key;
    }
    for (const char* code : {"Tutorial1", "Tutorial2", "Tutorial3", "Warrior1", "Warrior2", "Warrior3", "Rate Msg"}) {
        EXPECT_TRUE(GlobalTranslateSystem::TranslateLongText(code).has_value()) << code;
    }
}

// Every row is whole: valid UTF-8, a real Russian text (not the English left in by mistake, apart
// from "Arena", which keeps its name), and a long text breaks into as many lines in both languages.
TEST_F(GlobalTranslateSystemTest, EveryTableRowIsWholeInBothLanguages) {
    for (const auto table : {GlobalTranslateSystem::ShortTexts(), GlobalTranslateSystem::StatsTexts()}) {
        for (const game::CatalogueText& row : table) {
            EXPECT_FALSE(row.key.empty());
            EXPECT_TRUE(game::Utf8::IsValid(row.key)) << row.key;
            EXPECT_TRUE(game::Utf8::IsValid(row.russian)) << row.key;
            if (row.key != "Arena") {
                EXPECT_NE(row.russian, row.key);
            }
            std::size_t same_key = 0;
            for (const game::CatalogueText& other : table) same_key += other.key == row.key ? 1 : 0;
            EXPECT_EQ(same_key, 1u) << "duplicate key " << row.key;
        }
    }
    for (const game::CatalogueLongText& row : GlobalTranslateSystem::LongTexts()) {
        EXPECT_TRUE(game::Utf8::IsValid(row.english)) << row.key;
        EXPECT_TRUE(game::Utf8::IsValid(row.russian)) << row.key;
        EXPECT_FALSE(row.english.empty()) << row.key;
        EXPECT_NE(row.russian, row.english) << row.key;
        const auto lines = [](std::string_view text) { return std::count(text.begin(), text.end(), '\n'); };
        EXPECT_EQ(lines(row.english), lines(row.russian)) << row.key;
    }
}

}  // namespace
