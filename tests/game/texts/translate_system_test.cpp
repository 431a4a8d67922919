// The scene's label translator: the key is the label object's name without its three-character
// prefix, short and long labels use their own tables, a key without a text empties the label,
// and the labels are translated once, on the first tick.
#include "game/texts/translate_system.h"

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/label.h"
#include "game/texts/global_translate_system.h"
#include "tests/engine/core/engine_fixture.h"

namespace game {
namespace {

class TranslateSystemTest : public engine::testing::EngineTest {
protected:
    TranslateSystemTest() : saved_(GlobalTranslateSystem::language) {}
    ~TranslateSystemTest() override { GlobalTranslateSystem::language = saved_; }

    engine::ui::Label& LabelNamed(const std::string& name) {
        return scene().CreateObject(name).AddComponent<engine::ui::Label>("text from the scene");
    }
    TranslateSystem& Translator() { return scene().CreateObject("Translate System").AddComponent<TranslateSystem>(); }

private:
    std::string saved_;
};

struct LabelCase {
    const char* language;
    const char* objectName;
    bool longText;
    const char* expected;
};

TEST_F(TranslateSystemTest, LabelsAreTranslatedByTheirNameWithoutThePrefix) {
    const LabelCase cases[] = {
        {"ru", "TxtMenu", false, "Меню"},
        {"en", "TxtMenu", false, "Menu"},
        {"ru", "BtnChoose  gamemode:", false, "Выберите  режим:"},
        {"ru", "BtnChoose gamemode:", false, ""},  // one space for two: not a key
        {"ru", "Txt" "Tower Defen\u0441e (soon)", false, "Защита Башни (скоро)"},
        {"ru", "TxtTower Defence (soon)", false, ""},  // a Latin c
        {"ru", "Menu", false, ""},                    // "u" would be the key: the prefix is always cut
        {"ru", "TxtArena", false, "Arena"},
        {"en", "TxtNot in any table", false, "Not in any table"},
        {"ru", "TxtNot in any table", false, ""},  // the scene's own text does not survive
        {"en", "Ab", false, ""},                   // shorter than a prefix: the empty key
        {"ru", "Ab", false, ""},
        {"en", "Тхт" "Menu", false, "Menu"},  // a Cyrillic prefix is three characters, not bytes
        {"ru", "Тхт" "Menu", false, "Меню"},
        {"en", "TxtWarrior2", true, "Run away from here!\nI\u2019ll deal with them!"},
        {"ru", "TxtTutorial2", true, "Теперь выберите все три линии."},
        {"en", "TxtMenu", true, ""},            // a short key is no long text
        {"en", "TxtTutorial1", false, "Tutorial1"},  // in the short list a code reads as itself
        {"", "TxtMenu", false, ""},             // no language yet
        {"RU", "TxtTutorial1", true, ""},
    };
    for (const LabelCase& c : cases) {
        GlobalTranslateSystem::language = c.language;
        engine::ui::Label& label = LabelNamed(c.objectName);
        TranslateSystem& t = Translator();
        (c.longText ? t.txt_long : t.txt_short).emplace_back(label);
        t.Translate();
        EXPECT_EQ(label.text, c.expected) << c.language << " \"" << c.objectName << "\"";
    }
}

TEST_F(TranslateSystemTest, TranslatesOnceOnTheFirstTick) {
    GlobalTranslateSystem::language = "ru";
    engine::ui::Label& play = LabelNamed("TxtPlay");
    engine::ui::Label& story = LabelNamed("TxtWarrior3");
    TranslateSystem& t = Translator();
    t.txt_short.emplace_back(play);
    t.txt_long.emplace_back(story);
    t.txt_short.emplace_back();  // a label the scene left unset is skipped
    EXPECT_EQ(play.text, "text from the scene");
    Frames(1);
    EXPECT_EQ(play.text, "Играть");
    EXPECT_EQ(story.text, "Мне срочно нужно подкрепление!");

    // A language change shows only after the scene is loaded again.
    GlobalTranslateSystem::language = "en";
    Frames(5);
    EXPECT_EQ(play.text, "Играть");
}

TEST_F(TranslateSystemTest, KeyDropsThreeWholeCharacters) {
    EXPECT_EQ(TranslateSystem::KeyOf("TxtMenu"), "Menu");
    EXPECT_EQ(TranslateSystem::KeyOf("Txt"), "");
    EXPECT_EQ(TranslateSystem::KeyOf(""), "");
    EXPECT_EQ(TranslateSystem::KeyOf("Т_xMenu"), "Menu");
    EXPECT_EQ(TranslateSystem::KeyOf("a\xD1"), "") << "a cut-off letter counts as one character";
}

}  // namespace
}  // namespace game
