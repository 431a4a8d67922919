// The statistics screen reads eight figures from the store once, in either language.
#include <string>

#include "game/data/global_data.h"
#include "game/menus/scenes_manager.h"
#include "tests/content/scenes/scenes_fixture.h"

namespace content::testing {
namespace {

using game::GlobalData;

class StatsSceneTest : public ScenesTest {
protected:
    // What a player's store holds after the first menu, then a few battles.
    void FirstLaunchThen(const char* language) {
        Load(game::kMenuScene);
        GlobalData::SetString("Language", language);
    }
    std::string Line(int i) { return Text("StatsLine" + std::to_string(i)); }
};

TEST_F(StatsSceneTest, FreshStoreInEnglishShowsOneUnlockedUnitAndZeroesElsewhere) {
    FirstLaunchThen("en");
    Load(game::kStatsScene);
    const char* expected[] = {
        "Enemies defeated:  0", "Units summoned:  0", "Victories:  0", "Gold earned:  0",
        "Gems collected:  0",   "Units unlocked:  1", "Defeats:  0",   "Arena Record:  0",
    };
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Line(i), expected[i]) << i;
    EXPECT_EQ(Text("TxtStats"), "Stats");
}

TEST_F(StatsSceneTest, EveryLineReadsItsOwnKeyInRussian) {
    FirstLaunchThen("ru");
    const char* keys[] = {"StatsKilled",        "StatsUnitsSummoned", "StatsVictories", "StatsGoldEarned",
                          "StatsGemsCollected", "StatsUnitsUnlocked", "StatsDefeats",   "MaxWave"};
    // Distinct numbers, so a line wired to the wrong key shows the wrong one.
    for (int i = 0; i < 8; ++i) GlobalData::SetInt(keys[i], 100 + i);
    Load(game::kStatsScene);
    const char* expected[] = {
        "Противников убито:  100", "Призвано юнитов:  101", "Побед:  102",        "Золота получено:  103",
        "Гемов получено:  104",    "Юнитов открыто:  105",  "Поражений:  106",    "Рекорд Арены:  107",
    };
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Line(i), expected[i]) << i;
    EXPECT_EQ(Text("TxtStats"), "Статистика");
    EXPECT_EQ(Text("TxtMenu"), "Меню");
}

TEST_F(StatsSceneTest, TheScreenShowsTheStoreAsItStartedAndNeverWrites) {
    FirstLaunchThen("en");
    GlobalData::SetInt("StatsKilled", 12);
    Load(game::kStatsScene);
    GlobalData::SetInt("StatsKilled", 99);
    eng.Advance(30);
    EXPECT_EQ(Line(0), "Enemies defeated:  12");
    EXPECT_EQ(GlobalData::GetInt("StatsKilled"), 99);
}

}  // namespace
}  // namespace content::testing
