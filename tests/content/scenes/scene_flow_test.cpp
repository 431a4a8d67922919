// The scene flow through the real screens: first launch, the menu's navigation, the fade that
// comes before every load and the loading screen that comes before the battle only.
#include <algorithm>
#include <string>
#include <vector>
#include <variant>

#include "engine/core/object_api.h"
#include "engine/ui/slider.h"
#include "game/data/global_data.h"
#include "game/menus/scenes_manager.h"
#include "game/texts/global_translate_system.h"
#include "tests/content/scenes/scenes_fixture.h"

namespace content::testing {
namespace {

using game::GlobalData;
using game::ScenesManager;

struct StoredValue {
    const char* key;
    std::variant<int, const char*> value;
};

// A new player's store as the first menu leaves it; the rest reads as never written.
const StoredValue kFirstLaunchValues[] = {
    {"FirstLaunch", 1}, {"PlayerLvl", 1},  {"Language", "en"}, {"CurrentLevel", 1}, {"MaxLevel", 1},
    {"Sound", 1},       {"Music", 1},      {"Undead", 1},      {"Spiderling", 1},   {"Turret", 1},
    {"Warrior", 1},     {"Slot1", "Warrior"}, {"StatsUnitsUnlocked", 1}, {"Gold", 0}, {"Gems", 0},
    {"GameMode", 0},    {"PlayerXP", 0},   {"MaxWave", 0},     {"Archer", 0},       {"Slot2", ""},
    {"Slot6", ""},
};

void ExpectStored(const StoredValue& v) {
    if (const int* number = std::get_if<int>(&v.value)) {
        EXPECT_EQ(GlobalData::GetInt(v.key), *number) << v.key;
    } else {
        EXPECT_EQ(GlobalData::GetString(v.key), std::get<const char*>(v.value)) << v.key;
    }
}

class SceneFlowTest : public ScenesTest {};

TEST_F(SceneFlowTest, FirstMenuWritesTheStartingStoreAndLaterStartsRewriteNothing) {
    engine::Time::SetTargetFrameRate(30);
    Load(game::kMenuScene);
    for (const StoredValue& v : kFirstLaunchValues) ExpectStored(v);
    EXPECT_EQ(game::GlobalTranslateSystem::language, "en");
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    // The first screen is already in English.
    EXPECT_EQ(Text("TxtInventory"), "Inventory");

    // The player changes things; the next start must keep every one of them.
    GlobalData::SetString("Language", "ru");
    GlobalData::SetInt("Sound", 0);
    GlobalData::SetInt("Warrior", 4);
    GlobalData::SetString("Slot1", "Knight");
    Load(game::kMenuScene);
    Load(game::kStatsScene);
    EXPECT_EQ(GlobalData::GetString("Language"), "ru");
    EXPECT_EQ(GlobalData::GetInt("Sound"), 0);
    EXPECT_EQ(GlobalData::GetInt("Warrior"), 4);
    EXPECT_EQ(GlobalData::GetString("Slot1"), "Knight");
    EXPECT_EQ(GlobalData::GetInt("StatsUnitsUnlocked"), 1);
    EXPECT_EQ(game::GlobalTranslateSystem::language, "ru");
}

struct Route {
    const char* button;
    int target;
};

class MenuNavigationTest : public ScenesTest, public ::testing::WithParamInterface<Route> {};

TEST_P(MenuNavigationTest, EachMenuButtonOpensItsScreenAfterTheFade) {
    Load(game::kMenuScene);
    ASSERT_TRUE(Click(GetParam().button));
    // The fade plays first: the menu is still running a frame after the click.
    EXPECT_EQ(sceneIndex(), game::kMenuScene);
    EXPECT_EQ(RunUntilSceneChanges(), GetParam().target);
    // The new screen has its own published manager.
    ASSERT_NE(ScenesManager::scenes_manager.get(), nullptr);
    EXPECT_EQ(&ScenesManager::scenes_manager->gameObject(), FindAny("ScenesManager"));
}

INSTANTIATE_TEST_SUITE_P(Buttons, MenuNavigationTest,
                         ::testing::Values(Route{"BtnInventory", game::kInventoryScene},
                                           Route{"BtnGuild", game::kGuildScene},
                                           Route{"BtnStats", game::kStatsScene},
                                           Route{"BtnDonation", game::kDonationScene}),
                         [](const auto& info) { return std::string(info.param.button).substr(3); });

TEST_F(SceneFlowTest, PlayInTheModePanelStartsTheBattleAndBackButtonsReturnToTheMenu) {
    Load(game::kMenuScene);
    ASSERT_TRUE(Click("BtnGamemode"));
    ASSERT_TRUE(Click("BtnClassic"));
    ASSERT_TRUE(Click("BtnPlay"));
    EXPECT_EQ(RunUntilSceneChanges(), game::kBattleScene);

    for (int screen : {game::kStatsScene, game::kDonationScene}) {
        Load(screen);
        ASSERT_TRUE(Click("BtnMenu"));
        EXPECT_EQ(RunUntilSceneChanges(), game::kMenuScene) << "from scene " << screen;
    }
}

TEST_F(SceneFlowTest, OnlyTheBattleIsLoadedBehindTheLoadingScreen) {
    Load(game::kMenuScene);
    engine::GameObject& loading = Object("Loading");
    EXPECT_FALSE(loading.activeSelf());
    EXPECT_EQ(Text("LoadingText"), "Loading");

    ScenesManager::scenes_manager->LoadLevel(game::kGuildScene);
    eng.Advance(1);
    EXPECT_FALSE(loading.activeSelf());

    // Asked for the battle before the guild has loaded: the later call wins, and the loading
    // screen shows at once.
    ScenesManager::scenes_manager->LoadLevel(game::kBattleScene);
    EXPECT_TRUE(loading.activeSelf());
    auto& bar = Get<engine::ui::Slider>("LoadingBar");
    EXPECT_EQ(bar.minValue(), 0);
    EXPECT_EQ(bar.maxValue(), 100);
    // The bar's last value is set in the very frame the battle replaces the menu; kept alive
    // across the load, the menu's loading screen shows where it ended.
    engine::GameObject& flow = Object("ScenesManager");
    engine::DontDestroyOnLoad(flow);
    std::vector<float> shown;
    for (int i = 0; i < 120 && sceneIndex() != game::kBattleScene; ++i) {
        eng.Advance(1);
        if (shown.empty() || shown.back() != bar.value()) shown.push_back(bar.value());
    }
    EXPECT_EQ(sceneIndex(), game::kBattleScene);
    ASSERT_GE(shown.size(), 2u);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    // The load prepares up to 0.9, which fills the bar.
    EXPECT_FLOAT_EQ(shown.back(), 100);
}

TEST_F(SceneFlowTest, LoadingFigureIsTheProgressOverNineTenths) {
    EXPECT_FLOAT_EQ(ScenesManager::SliderValueFor(0.45f), 50);
    EXPECT_FLOAT_EQ(ScenesManager::SliderValueFor(0.9f), 100);
    EXPECT_FLOAT_EQ(ScenesManager::SliderValueFor(0), 0);
}

TEST_F(SceneFlowTest, LoadingCaptionFollowsTheLanguage) {
    Load(game::kMenuScene);
    GlobalData::SetString("Language", "ru");
    Load(game::kStatsScene);
    EXPECT_EQ(Text("LoadingText"), "Загрузка");
}

TEST_F(SceneFlowTest, AnySceneLoadedFromAFrozenGameRunsAtNormalSpeed) {
    Load(game::kStatsScene);
    // As the pause panel leaves it.
    engine::Time::SetTimeScale(0);
    ScenesManager::scenes_manager->LoadLevel(game::kBattleScene);
    // The fade runs on real time, so the load still comes.
    EXPECT_EQ(RunUntilSceneChanges(), game::kBattleScene);
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

}  // namespace
}  // namespace content::testing
