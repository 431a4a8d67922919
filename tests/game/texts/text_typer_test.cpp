// The story typewriter over game time: when typing starts, how fast it goes, restarts, pauses
// and texts with line breaks and Cyrillic letters.
#include "game/texts/text_typer.h"

#include <string>
#include <vector>

#include "engine/time/time.h"
#include "engine/ui/label.h"
#include "game/texts/global_translate_system.h"
#include "game/texts/text_typer_logic.h"
#include "tests/engine/core/engine_fixture.h"

namespace game {
namespace {

// Frames of a tenth of a character interval, so every check can sit mid-interval.
constexpr double kStep = TextTyperLogic::kCharacterInterval / 10.0;

class TextTyperTest : public engine::testing::EngineTest {
protected:
    ~TextTyperTest() override { engine::Time::SetTimeScale(1); }

    TextTyper& Make(const std::string& text, bool labelEnabled = true) {
        engine::GameObject& o = scene().CreateObject("TxtStory");
        label_ = &o.AddComponent<engine::ui::Label>(text);
        label_->SetEnabled(labelEnabled);
        return o.AddComponent<TextTyper>();
    }
    // Runs until the label's text differs from `full` (typing has begun); returns the seconds.
    double RunUntilTypingStarts(const std::string& full) {
        const double start = engine::Time::time();
        for (int i = 0; i < 1000 && label_->text == full; ++i) eng.Advance(1, kStep);
        return engine::Time::time() - start;
    }
    void Run(double seconds) { eng.Advance(static_cast<int>(seconds / kStep + 0.5), kStep); }

    engine::ui::Label* label_ = nullptr;
};

TEST_F(TextTyperTest, TypingStartsAfterTheDelayWithTheFirstCharacterAndEndsAfterNMinusOneIntervals) {
    const std::string story = "Run away!";
    TextTyper& typer = Make(story, false);
    eng.Advance(1, kStep);  // the first tick schedules the start
    const double waited = RunUntilTypingStarts(story);
    EXPECT_NEAR(waited, 0.2, 2 * kStep);
    EXPECT_EQ(label_->text, "R");
    EXPECT_TRUE(label_->enabled());
    EXPECT_EQ(typer.story, story);

    const size_t n = story.size();
    for (size_t shown = 2; shown <= n; ++shown) {
        Run(TextTyperLogic::kCharacterInterval);
        EXPECT_EQ(label_->text, story.substr(0, shown)) << shown;
    }
    EXPECT_TRUE(typer.isTyping());  // the wait after the last character
    Run(TextTyperLogic::kCharacterInterval);
    EXPECT_FALSE(typer.isTyping());
    EXPECT_EQ(label_->text, story);
}

TEST_F(TextTyperTest, EmptyTextEnablesTheLabelAndEndsAtOnce) {
    TextTyper& typer = Make("", false);
    Run(0.25);
    EXPECT_TRUE(label_->enabled());
    EXPECT_EQ(label_->text, "");
    EXPECT_FALSE(typer.isTyping());
}

TEST_F(TextTyperTest, LineBreakAndCyrillicLettersAreOneCharacterEach) {
    GlobalTranslateSystem::language = "ru";
    const std::string story = GlobalTranslateSystem::TranslateLongText("Warrior2").value();
    Make(story);
    eng.Advance(1, kStep);
    RunUntilTypingStarts(story);
    const std::vector<std::string> characters = TextTyperLogic::Characters(story);
    std::string expected = characters[0];
    for (size_t i = 1; i < characters.size(); ++i) {
        Run(TextTyperLogic::kCharacterInterval);
        expected += characters[i];
        // Whole letters only, never half of a two-byte one.
        ASSERT_EQ(label_->text, expected) << i;
    }
    EXPECT_EQ(label_->text, story);
    EXPECT_NE(story.find('\n'), std::string::npos);
    GlobalTranslateSystem::language = "en";
}

TEST_F(TextTyperTest, ChangeTextStopsTypingAndRetypesThePartlyTypedTextAfterTheNewDelay) {
    TextTyper& typer = Make("abcdefghij");
    eng.Advance(1, kStep);
    RunUntilTypingStarts("abcdefghij");
    Run(2 * TextTyperLogic::kCharacterInterval);
    ASSERT_EQ(label_->text, "abc");

    typer.ChangeText(0.1f);
    Run(0.05);
    EXPECT_EQ(label_->text, "abc");  // stopped, not yet restarted
    Run(0.05);
    EXPECT_EQ(typer.story, "abc");
    EXPECT_EQ(label_->text, "a");
    Run(3 * TextTyperLogic::kCharacterInterval);
    EXPECT_EQ(label_->text, "abc");
    EXPECT_FALSE(typer.isTyping());
}

TEST_F(TextTyperTest, StoppedGameTimeHoldsTheTyping) {
    Make("abcdef");
    eng.Advance(1, kStep);
    RunUntilTypingStarts("abcdef");
    Run(TextTyperLogic::kCharacterInterval);
    ASSERT_EQ(label_->text, "ab");
    engine::Time::SetTimeScale(0);
    Run(1);
    EXPECT_EQ(label_->text, "ab");
    engine::Time::SetTimeScale(1);
    Run(TextTyperLogic::kCharacterInterval);
    EXPECT_EQ(label_->text, "abc");
}

}  // namespace
}  // namespace game
