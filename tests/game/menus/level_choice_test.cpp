// The level panel of the inventory: the two buttons between 1 and the highest unlocked level,
// and the level number drawn large up to 10 and smaller from 11 on.
#include "game/menus/inventory_lvl_button.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/label.h"
#include "game/menus/inventory_manager.h"
#include "tests/game/menus/guild_menu_fixture.h"

namespace game {
namespace {

// Drives the level panel by taps and compares the stored CurrentLevel with the number on screen
// and its font size. Each test writes the levels to the store, loads the inventory and then taps,
// because the upper bound is taken when the screen starts. The current level is different: it is
// read again at a tap, so a value written meanwhile counts.
class LevelChoiceTest : public testing::MenuSceneTest {
protected:
    engine::ui::Label& Number() { return Get<engine::ui::Label>("LblLevelNumber"); }
};

// The stored state before the tap, then the level and font size expected after it.
struct ClickCase {
    int current;
    int max;
    const char* button;
    int expected;
    float font;
};

class LevelButtonTest : public LevelChoiceTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(LevelButtonTest, MovesTheStoredLevelWithinItsBoundsAndShowsIt) {
    const ClickCase& k = GetParam();
    // Both values must be stored before Load; the screen would not notice a later MaxLevel.
    GlobalData::SetInt("CurrentLevel", k.current);
    GlobalData::SetInt("MaxLevel", k.max);
    Load(kInventoryScene);
    Tap(k.button);
    EXPECT_EQ(GlobalData::GetInt("CurrentLevel"), k.expected);
    EXPECT_EQ(Number().text, std::to_string(k.expected));
    EXPECT_FLOAT_EQ(Number().fontSize, k.font);
}

INSTANTIATE_TEST_SUITE_P(Clicks, LevelButtonTest,
                         ::testing::Values(ClickCase{1, 1, "BtnPrev", 1, 152},    // not below 1
                                           ClickCase{5, 5, "BtnNext", 5, 152},    // not past the highest
                                           ClickCase{4, 5, "BtnNext", 5, 152},
                                           ClickCase{3, 5, "BtnPrev", 2, 152},
                                           ClickCase{10, 12, "BtnNext", 11, 108},  // into the small size
                                           ClickCase{11, 12, "BtnPrev", 10, 152},  // back to the large one
                                           ClickCase{100, 100, "BtnNext", 100, 108}),
                         [](const auto& info) {
                             // Gives names such as "NextFrom4". They must be unique, so a second
                             // case with the same button and starting level needs another naming
                             // scheme.
                             return std::string(info.param.button + 3) + "From" + std::to_string(info.param.current);
                         });

TEST_F(LevelChoiceTest, TheStartingNumberTakesItsSizeFromItsDigits) {
    // The size changes between 10 and 11, not between one digit and two: 10 still gets 152, while
    // 11 and everything above it here gets 108.
    const std::pair<int, float> cases[] = {{1, 152}, {9, 152}, {10, 152}, {11, 108}, {99, 108}, {100, 108}, {12345, 108}};
    for (const auto& [level, font] : cases) {
        GlobalData::SetInt("CurrentLevel", level);
        Load(kInventoryScene);
        EXPECT_EQ(Number().text, std::to_string(level));
        EXPECT_FLOAT_EQ(Number().fontSize, font) << "level " << level;
    }
}

TEST_F(LevelChoiceTest, TheHighestLevelIsReadOnceWhenTheScreenStarts) {
    GlobalData::SetInt("CurrentLevel", 2);
    GlobalData::SetInt("MaxLevel", 2);
    Load(kInventoryScene);
    // Raised behind the open screen. The bound stays 2, so the tap on BtnNext leaves level 2 where
    // it is.
    GlobalData::SetInt("MaxLevel", 9);
    Tap("BtnNext");
    EXPECT_EQ(GlobalData::GetInt("CurrentLevel"), 2);
}

TEST_F(LevelChoiceTest, ADamagedLevelStillShowsAndCanBeRaisedBackIntoRange) {
    GlobalData::SetInt("CurrentLevel", 0);
    GlobalData::SetInt("MaxLevel", 3);
    Load(kInventoryScene);
    EXPECT_EQ(Number().text, "0");
    // The step up only checks the upper bound: 0 is below 3, so it becomes 1, the lowest regular
    // level.
    Tap("BtnNext");
    EXPECT_EQ(GlobalData::GetInt("CurrentLevel"), 1);
    // Written while the screen is open. The tap does not lower it, as it is not above 1, but it
    // does redraw the number, which is why the label then reads -7.
    GlobalData::SetInt("CurrentLevel", -7);
    Tap("BtnPrev");
    EXPECT_EQ(GlobalData::GetInt("CurrentLevel"), -7) << "lowering never goes further down";
    EXPECT_EQ(Number().text, "-7");
}

}  // namespace
}  // namespace game
