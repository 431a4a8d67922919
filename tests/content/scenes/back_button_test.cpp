// The back button (Escape on the desktop) on every screen: it does what tapping the screen's own
// back-like button does, and nothing where a screen has none showing.
#include "game/menus/back_button.h"

#include "engine/time/time.h"
#include "game/battle/control/default_game_controller.h"
#include "game/data/global_data.h"
#include "game/menus/scenes_manager.h"
#include "tests/content/scenes/scenes_fixture.h"

namespace content::testing {
namespace {

class BackButtonTest : public ScenesTest {
protected:
    BackButtonTest() { Load(game::kMenuScene); }
    void Back() {
        platform.PressBack();
        eng.Advance(1);
    }
    void SendToBackground() {
        platform.SendToBackground();
        eng.Advance(1);
    }
    bool Shown(std::string_view name) { return Object(name).activeInHierarchy(); }
};

TEST_F(BackButtonTest, EveryMenuScreenGoesBackToTheMenu) {
    for (int screen : {game::kInventoryScene, game::kGuildScene, game::kStatsScene, game::kDonationScene}) {
        SCOPED_TRACE(screen);
        Load(screen);
        Seconds(0.5f);
        Back();
        EXPECT_EQ(RunUntilSceneChanges(), game::kMenuScene);
    }
}

TEST_F(BackButtonTest, OnTheMenuItClosesAnOpenPanelAndOtherwiseStays) {
    ASSERT_TRUE(Click("BtnGamemode"));
    ASSERT_TRUE(Shown("GamemodePanel"));
    Back();
    Seconds(0.5f);
    EXPECT_FALSE(Shown("GamemodePanel"));
    // With the panel closed there is nothing left to go back from, so this second press must leave
    // the menu as it is.
    Back();
    Seconds(0.5f);
    EXPECT_EQ(sceneIndex(), game::kMenuScene);
}

TEST_F(BackButtonTest, InABattleItPausesResumesAndLeavesAFinishedBattle) {
    game::GlobalData::SetInt("GameMode", 0);
    Load(game::kBattleScene);
    Seconds(0.5f);
    Back();
    Seconds(0.15f);
    EXPECT_TRUE(Shown("PausePanel"));
    EXPECT_EQ(engine::Time::timeScale(), 0);
    Back();
    Seconds(0.15f);
    EXPECT_FALSE(Shown("PausePanel"));
    EXPECT_EQ(engine::Time::timeScale(), 1);

    // A hundred points finish the battle at one stroke. The end screen comes with a delay, which
    // the two seconds cover; before that the back button would meet a different state.
    game::DefaultGameController::default_controller->DoDamage(100, true);
    Seconds(2);
    ASSERT_TRUE(Shown("EndScreen"));
    Back();
    EXPECT_EQ(RunUntilSceneChanges(), game::kMenuScene);
}

// A page out of sight or the home button: only a running battle pauses; whatever else shows
// (a paused battle, the end screen, a menu panel) stays as it is.
TEST_F(BackButtonTest, SentToTheBackgroundOnlyARunningBattlePauses) {
    ASSERT_TRUE(Click("BtnGamemode"));
    SendToBackground();
    Seconds(0.5f);
    EXPECT_TRUE(Shown("GamemodePanel"));
    EXPECT_EQ(sceneIndex(), game::kMenuScene);

    game::GlobalData::SetInt("GameMode", 0);
    Load(game::kBattleScene);
    Seconds(0.5f);
    SendToBackground();
    Seconds(0.15f);
    EXPECT_TRUE(Shown("PausePanel"));
    EXPECT_EQ(engine::Time::timeScale(), 0);
    SendToBackground();
    Seconds(0.15f);
    EXPECT_TRUE(Shown("PausePanel"));
    EXPECT_EQ(engine::Time::timeScale(), 0);

    Back();
    Seconds(0.15f);
    game::DefaultGameController::default_controller->DoDamage(100, true);
    Seconds(2);
    ASSERT_TRUE(Shown("EndScreen"));
    SendToBackground();
    Seconds(0.5f);
    EXPECT_TRUE(Shown("EndScreen"));
    EXPECT_FALSE(Shown("PausePanel"));
    EXPECT_EQ(sceneIndex(), game::kBattleScene);
}

}  // namespace
}  // namespace content::testing
