#include "game/texts/text_typer_logic.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/texts/global_translate_system.h"
#include "game/texts/unit_lore.h"
#include "game/texts/utf8.h"

namespace {

using game::TextTyperLogic;

TEST(TextTyperLogicTest, SplitsIntoWholeCharacters) {
    struct Case {
        std::string_view story;
        std::vector<std::string> characters;
    };
    const std::vector<Case> cases = {
        {"", {}},
        {"ab", {"a", "b"}},
        {"a\nb", {"a", "\n", "b"}},
        {"Я с", {"Я", " ", "с"}},
        {"I\u2019ll", {"I", "\u2019", "l", "l"}},
        {"ё!", {"ё", "!"}},
        {"\xF0\x9F\x98\x80x", {"\xF0\x9F\x98\x80", "x"}},  // beyond 16 bits: still one character
        // Bytes that start no character are typed back one by one, never dropped.
        {"\xD1", {"\xD1"}},
        {"\xD1" "A", {"\xD1", "A"}},
        {"\x80\x80", {"\x80", "\x80"}},
        {"\xE2\x80", {"\xE2", "\x80"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextTyperLogic::Characters(c.story), c.characters) << c.story;
    }
}

// Every partial text the label shows while a catalogue or guild text is typed is valid UTF-8,
// and the pieces put together give back the text.
TEST(TextTyperLogicTest, EveryPartialTextOfTheGameTextsIsValid) {
    std::vector<std::string_view> texts;
    for (const auto& row : game::GlobalTranslateSystem::LongTexts()) {
        texts.push_back(row.english);
        texts.push_back(row.russian);
    }
    for (const auto& row : game::UnitLore::Histories()) {
        texts.push_back(row.english);
        texts.push_back(row.russian);
    }
    for (std::string_view text : texts) {
        std::string shown;
        for (const std::string& character : TextTyperLogic::Characters(text)) {
            shown += character;
            ASSERT_TRUE(game::Utf8::IsValid(shown)) << text;
        }
        EXPECT_EQ(shown, text);
    }
}

TEST(TextTyperLogicTest, DurationCountsCharactersNotBytes) {
    struct Case {
        std::string_view story;
        float seconds;
    };
    for (const Case& c : {Case{"", 0.0f}, Case{"a", 0.0f}, Case{"ab", 0.025f}, Case{"Я", 0.0f}, Case{"Яс", 0.025f},
                          // 19 + line break + 20 = 40 characters (the apostrophe is three bytes).
                          Case{"Run away from here!\nI\u2019ll deal with them!", 39 * 0.025f},
                          // 14 + line break + 19 = 34 characters, 61 bytes.
                          Case{"Бегите отсюда!\nЯ с ними разберусь!", 33 * 0.025f}}) {
        EXPECT_FLOAT_EQ(TextTyperLogic::TypingDuration(c.story), c.seconds) << c.story;
    }
}

TEST(TextTyperLogicTest, LineBreakIsOneCharacterBeforeTheSecondLine) {
    const std::vector<std::string> characters = TextTyperLogic::Characters("Run away from here!\nI\u2019ll deal with them!");
    ASSERT_EQ(characters.size(), 40u);
    EXPECT_EQ(characters[19], "\n");
    EXPECT_EQ(characters[20], "I");
    EXPECT_EQ(characters[21], "\u2019");
}

}  // namespace
