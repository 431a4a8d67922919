// The game's own guide lines: whole in both languages, and never blank.
#include "game/texts/guide_texts.h"

#include <gtest/gtest.h>

#include "game/texts/global_translate_system.h"

namespace game {
namespace {

// Checks that each guide line has two different, non-empty texts, and that Get picks between them
// by the language held in GlobalTranslateSystem, which the tests set directly.
class GuideTextsTest : public ::testing::Test {
protected:
    // The language is static and would otherwise carry over into the next test.
    ~GuideTextsTest() override { GlobalTranslateSystem::language.clear(); }
};

TEST_F(GuideTextsTest, EveryLineIsWrittenInBothLanguages) {
    for (const GuideLine& line : GuideTexts::Lines()) {
        EXPECT_FALSE(line.english.empty()) << line.key;
        EXPECT_FALSE(line.russian.empty()) << line.key;
        EXPECT_NE(line.english, line.russian) << line.key;
    }
}

struct LanguageCase {
    const char* language;
    const char* expected;
};

TEST_F(GuideTextsTest, TheLanguagePicksTheLineAndAnyOtherReadsEnglish) {
    // Only the exact "ru" selects Russian; the upper-case "RU" and the empty language both fall
    // back to English.
    for (const LanguageCase& c : {LanguageCase{"ru", "Недостаточно гемов"}, LanguageCase{"en", "Not enough gems"},
                                  LanguageCase{"", "Not enough gems"}, LanguageCase{"RU", "Not enough gems"}}) {
        GlobalTranslateSystem::language = c.language;
        EXPECT_EQ(GuideTexts::Get("NotEnoughGems"), c.expected) << "language \"" << c.language << '"';
    }
    // An unknown key comes back as its own text.
    EXPECT_EQ(GuideTexts::Get("No such line"), "No such line") << "a gap shows where it is";
}

}  // namespace
}  // namespace game
