// The end of a battle: level progress, the "Archer" unlock, the gem rule, victory gold, the
// counts moved into the store, and the end screen in English and Russian.
#include "game/battle/control/default_reward_system.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "game/battle/enemies/arena_manager.h"
#include "tests/game/battle/control/battle_fixture.h"

namespace game {
namespace {

using testing::BattleTest;

// Stages the end of a battle without fighting it. In the usual path a test fills the store, builds
// the battle, runs one frame, and calls End, which marks the battle finished and has the reward
// system pay out. The random integers are scripted in the order of use: the gem draw if the level
// allows one, the gold draw, then the compliment. The store and the ledger have changed by the
// time End returns, but the end screen comes later, so tests of its labels call Wait first. The
// battle's length matters three times: for the gem's chance, the gold factor and the time shown.
class RewardTest : public BattleTest {
protected:
    // Sets the catalogue's language directly, which the gem line follows. The end-screen cases
    // choose theirs through the stored "Language" value instead.
    RewardTest() { GlobalTranslateSystem::language = "en"; }

    void Level(int current, int max) {
        GlobalData::SetInt("CurrentLevel", current);
        GlobalData::SetInt("MaxLevel", max);
    }
    // The base has just fallen after `seconds` of battle; `draws` are the next random integers.
    void End(bool won, float seconds, const std::vector<int>& draws) {
        Controller().isGameFinished = true;
        // The controller and CalculateReward get the same length, so the gold and the time on the
        // screen cannot disagree.
        Controller().CurrentRoundTime = seconds;
        // Draws left in the script from earlier would be used first and shift the ones meant for
        // the gem and the gold.
        engine::Random::ClearScript();
        // Each call adds one draw behind the others, so the list is used from left to right.
        for (int d : draws) engine::Random::ScriptInts({d});
        Rewards().CalculateReward(won, seconds);
    }
    // Past the 1.5 seconds after which the end screen shows.
    void Wait() { Frames(95); }
    static std::string Text(const engine::Ref<engine::ui::Label>& label) { return label->text; }
    // Can be read right after End: CalculateReward itself switches the gem line on, ahead of the
    // delayed end screen.
    bool GemShown() const { return rewards->gems_obj->activeSelf(); }
};

// ---- Level progress, the Archer and the gem ------------------------------------------------------

struct LevelCase {
    // Becomes the suffix of the test's name, so it must be unique and made of plain letters and
    // digits, as gtest demands.
    const char* name;
    // The stored values before the battle. With max above current an older level is replayed, and
    // neither number moves.
    int current, max, archer;
    float seconds;
    std::vector<int> draws;  // the gem draw (when there is one), then the gold draw
    // The stored values afterwards, except `unlocked`, which is the rise of the unit count and not
    // its total.
    int newCurrent, newMax, newArcher, unlocked;
    bool gem;
};

class LevelProgressTest : public RewardTest, public ::testing::WithParamInterface<LevelCase> {};

// Every case is a victory. The store starts with 4 unlocked units and 7 gems rather than zero, so
// adding to a count can be told from overwriting it.
TEST_P(LevelProgressTest, AdvancesTheNewestLevelAndPaysAGemByTheRule) {
    const LevelCase& c = GetParam();
    Level(c.current, c.max);
    GlobalData::SetInt("Archer", c.archer);
    GlobalData::SetInt("StatsUnitsUnlocked", 4);
    GlobalData::SetInt("Gems", 7);
    Build();
    Frames(1);
    End(true, c.seconds, c.draws);

    EXPECT_EQ(GlobalData::GetInt("CurrentLevel"), c.newCurrent);
    EXPECT_EQ(GlobalData::GetInt("MaxLevel"), c.newMax);
    EXPECT_EQ(GlobalData::GetInt("Archer"), c.newArcher);
    EXPECT_EQ(GlobalData::GetInt("StatsUnitsUnlocked"), 4 + c.unlocked);
    EXPECT_EQ(GlobalData::GetInt("Gems"), 7 + (c.gem ? 1 : 0));
    EXPECT_EQ(GemShown(), c.gem);
    if (c.gem) {
        EXPECT_EQ(Text(Rewards().txt_gems), "Gems received:  1");
    }
    // The gold draw was the last scripted one: no other draw took it.
    EXPECT_EQ(Rewards().earned_gold_stats,
              static_cast<int>(static_cast<float>(c.draws.back()) * DefaultRewardSystem::GoldFactor(c.seconds)));
    EXPECT_EQ(GlobalData::GetInt("StatsVictories"), 1);
}

// A gem is paid when its draw is below the chance: 4 hits a chance of 5 and 5 misses it. The
// chance is 5 at 65 seconds, 15 at 100 and 120, and 20 at 200. A multiple of 15 no more than three
// levels below the newest pays for certain, yet still uses up a draw: 98 would miss all three
// chances.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelProgressTest,
    ::testing::Values(
        LevelCase{"NewPlayerWinsLevel1", 1, 1, 0, 65, {50, 300}, 2, 2, 1, 1, false},
        LevelCase{"Level1AgainLater", 1, 5, 1, 65, {300}, 1, 5, 1, 0, false},
        LevelCase{"Level1WithTheArcherOwned", 1, 1, 3, 65, {50, 300}, 2, 2, 3, 0, false},
        LevelCase{"Level2DoesNotUnlock", 2, 2, 0, 65, {50, 300}, 3, 3, 0, 0, false},
        LevelCase{"Newest15IsCertain", 15, 15, 1, 300, {98, 300}, 16, 16, 1, 0, true},
        LevelCase{"Level30ThreeBelowNewestIsCertain", 30, 33, 1, 65, {98, 300}, 30, 33, 1, 0, true},
        LevelCase{"FourBelowNewestHasNoChance", 29, 33, 1, 65, {300}, 29, 33, 1, 0, false},
        LevelCase{"ShortBattleChance5Hit", 3, 3, 1, 65, {4, 300}, 4, 4, 1, 0, true},
        LevelCase{"ShortBattleChance5Miss", 3, 3, 1, 65, {5, 300}, 4, 4, 1, 0, false},
        LevelCase{"MiddleBattleChance15Hit", 3, 3, 1, 120, {14, 300}, 4, 4, 1, 0, true},
        LevelCase{"MiddleBattleChance15Miss", 3, 3, 1, 120, {15, 300}, 4, 4, 1, 0, false},
        LevelCase{"At100SecondsChance15", 3, 3, 1, 100, {14, 300}, 4, 4, 1, 0, true},
        LevelCase{"LongBattleChance20Hit", 3, 3, 1, 200, {19, 300}, 4, 4, 1, 0, true},
        LevelCase{"LongBattleChance20Miss", 3, 3, 1, 200, {20, 300}, 4, 4, 1, 0, false},
        // A damaged store: no overflow, and level 0 is no multiple of 15 for the gem rule.
        LevelCase{"HighestPossibleLevel", INT_MAX, INT_MAX, 1, 65, {50, 300}, INT_MAX, INT_MAX, 1, 0, false},
        LevelCase{"LevelZero", 0, 0, 1, 65, {50, 300}, 1, 1, 1, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardTest, TheGemLineIsInTheLanguageOfTheCatalogue) {
    GlobalTranslateSystem::language = "ru";
    Level(15, 15);
    Build();
    Frames(1);
    // Level 15 makes the gem certain, so the line is sure to be written.
    End(true, 65, {0, 300});
    EXPECT_EQ(Text(Rewards().txt_gems), "Гемов получено:  1");
}

// ---- Victory gold ----------------------------------------------------------------------------------

struct GoldCase {
    float seconds;
    // The whole number drawn before the factor is applied, from 200 to 499.
    int draw;
    int gold;
};

class VictoryGoldTest : public RewardTest, public ::testing::WithParamInterface<GoldCase> {};

// The factor falls in steps: 1.5 at 65 seconds, 1.35 at 70 and 75, 1.2 at 85, 1.1 at 95, and 1
// from 100 on. The product is cut to a whole number, not rounded: 499 x 1.35 = 673.65 pays 673.
TEST_P(VictoryGoldTest, ShrinksWithTheBattlesLength) {
    Level(1, 5);  // no gem draw
    Build();
    Frames(1);
    // The ledger already holds gold when the victory is paid, so the test shows that the payment
    // is added to it and that the sum reaches the store.
    GlobalStats::AddGold(11);  // from kills
    GlobalData::SetInt("Gold", 1000);
    End(true, GetParam().seconds, {GetParam().draw});
    EXPECT_EQ(Rewards().earned_gold_stats, 11 + GetParam().gold);
    EXPECT_EQ(GlobalData::GetInt("Gold"), 1000 + 11 + GetParam().gold);
    EXPECT_EQ(GlobalStats::GoldEarned(), 0) << "the ledger moved into the store";
}

INSTANTIATE_TEST_SUITE_P(Lengths, VictoryGoldTest,
                         ::testing::Values(GoldCase{65, 200, 300}, GoldCase{65, 499, 748}, GoldCase{0, 400, 600},
                                           GoldCase{70, 200, 270}, GoldCase{75, 499, 673}, GoldCase{85, 300, 360},
                                           GoldCase{95, 499, 548}, GoldCase{100, 499, 499},
                                           GoldCase{120, 200, 200}, GoldCase{3600, 499, 499},
                                           // out of range draws are clamped by the source
                                           GoldCase{65, 1000, 748}));

// Uses unscripted draws and calls CalcGold alone, which leaves the gold in the ledger, where it
// can be read before anything moves it to the store.
TEST_F(RewardTest, VictoryGoldStaysInItsRangeOverManyDraws) {
    Level(1, 5);
    Build();
    Frames(1);
    for (int i = 0; i < 200; ++i) {
        const float seconds = i % 2 ? 65.0f : 120.0f;
        // Without this the payments of earlier rounds would add up and break the upper limits.
        GlobalStats::ClearStatistics();
        Rewards().CalcGold(seconds);
        const int gold = GlobalStats::GoldEarned();
        if (seconds < 70) {
            // The limits are the lowest and highest draw times 1.5: 200 gives 300, and 499 gives
            // 748.5, cut to 748. At 120 seconds the factor is 1 and the draws themselves are the
            // limits.
            EXPECT_GE(gold, 300);
            EXPECT_LE(gold, 748);
        } else {
            EXPECT_GE(gold, 200);
            EXPECT_LE(gold, 499);
        }
    }
}

// ---- Counting and the store --------------------------------------------------------------------

TEST_F(RewardTest, ADefeatCountsAndSavesTheKillsOnlyAndLeavesTheAlliesFighting) {
    Level(4, 4);
    Build();
    Frames(1);
    engine::GameObject& warrior = Spawn("Warrior", 0);
    Frames(1);
    GlobalStats::AddGold(23);
    GlobalStats::SetEnemiesKilled(9);
    GlobalData::SetInt("Gold", 100);
    // No draws are scripted, as a defeat pays no victory gold: the store gets 100 + 23 = 123.
    End(false, 50, {});
    EXPECT_EQ(GlobalData::GetInt("StatsDefeats"), 1);
    EXPECT_EQ(GlobalData::GetInt("StatsVictories"), 0);
    EXPECT_EQ(GlobalData::GetInt("CurrentLevel"), 4);
    EXPECT_EQ(GlobalData::GetInt("MaxLevel"), 4);
    EXPECT_EQ(GlobalData::GetInt("Gold"), 123);
    EXPECT_EQ(GlobalData::GetInt("StatsKilled"), 9);
    // The reward system keeps its own copy of the figures, since the ledger is emptied into the
    // store before the end screen shows them.
    EXPECT_EQ(Rewards().earned_gold_stats, 23);
    EXPECT_EQ(Rewards().enemies_killed_stats, 9);
    EXPECT_FALSE(music->GetComponent<engine::AudioSource>()->isPlaying()) << "the battle music ends";
    EXPECT_FALSE(Unit(warrior).IsDead);
    EXPECT_FALSE(GemShown());
}

TEST_F(RewardTest, TheEndScreenShowsOneAndAHalfSecondsLaterWithTheRightButton) {
    Build();
    Frames(1);
    End(false, 30, {});
    // At 60 frames a second, 85 frames are about 1.42 seconds and 95 are about 1.58, so the two
    // checks lie on either side of the 1.5 second delay.
    Frames(85);
    EXPECT_FALSE(endScreen->activeSelf());
    Frames(10);
    EXPECT_TRUE(endScreen->activeSelf());
    EXPECT_TRUE(Rewards().repeat_button->activeSelf());
    EXPECT_FALSE(Rewards().next_button->activeSelf());
}

// Counterpart of the defeat above. Both buttons are checked, because one must go off when the
// other comes on.
TEST_F(RewardTest, AVictoryShowsTheButtonThatLeadsOn) {
    Level(2, 5);
    Build();
    Frames(1);
    End(true, 30, {300});
    Wait();
    EXPECT_TRUE(Rewards().next_button->activeSelf());
    EXPECT_FALSE(Rewards().repeat_button->activeSelf());
}

// ---- End-screen labels ------------------------------------------------------------------------

struct ScreenCase {
    const char* name;
    const char* language;
    bool won;
    bool arena;
    // A victory here uses gem, gold and compliment draws. An Arena defeat uses the compliment draw
    // alone, and a Classic defeat uses none.
    std::vector<int> draws;
    const char* title;
    const char* killed;
    // One label with two uses: the health left after a Classic battle, or the number of waves in
    // the Arena.
    const char* health;
    const char* gold;
    const char* time;
    const char* compliment;
};

class EndScreenTest : public RewardTest, public ::testing::WithParamInterface<ScreenCase> {};

// The title says level 3 although winning the newest level has already moved the stored level to
// 4, so it must name the level just played.
TEST_P(EndScreenTest, ShowsTheFiguresInTheChosenLanguage) {
    const ScreenCase& c = GetParam();
    GlobalData::SetString("Language", c.language);
    GlobalData::SetInt("GameMode", c.arena ? 1 : 0);
    Level(3, 3);
    if (c.arena) AddArena(true, 4);
    Build();
    Frames(1);
    Controller().AllyHealth = 64;
    GlobalStats::SetEnemiesKilled(17);
    GlobalStats::AddGold(23);
    // 95.4 seconds gives a gold factor of 1.1 and is shown as 95.
    End(c.won, 95.4f, c.draws);
    Wait();
    const DefaultRewardSystem& r = Rewards();
    EXPECT_EQ(Text(r.txt_title), c.title);
    EXPECT_EQ(Text(r.txt_enemies_killed), c.killed);
    EXPECT_EQ(Text(r.txt_health), c.health);
    EXPECT_EQ(Text(r.txt_gold), c.gold);
    EXPECT_EQ(Text(r.txt_round_time), c.time);
    EXPECT_EQ(Text(r.txt_compliment), c.compliment);
    // Only a Classic defeat lowers the title, to x 0.
    const bool lowered = !c.won && !c.arena;
    EXPECT_EQ(r.txt_title->transform().localPosition.xy(), lowered ? (engine::Vec2{0, 60}) : (engine::Vec2{12, 200}));
}

// The 353 gold is 330 for the victory plus 23 from kills, while an Arena defeat shows the 23
// alone. The compliment draw counts from 0, so 6 is the seventh text and 7 the eighth, which
// exists in Russian only.
INSTANTIATE_TEST_SUITE_P(
    Screens, EndScreenTest,
    ::testing::Values(
        // Victory gold: 300 x 1.1 at 95.4 s; the gem draw 98 misses.
        ScreenCase{"VictoryEnglish", "en", true, false, {98, 300, 6}, "Level 3 complete!", "Enemies defeated:  17",
                   "Health remainig:  64%", "Gold earned:  353", "Time:  95s", "Wonderful!"},
        ScreenCase{"VictoryRussian", "ru", true, false, {98, 300, 6}, "Уровень 3 пройден!", "Противников убито:  17",
                   "Здоровья осталось:  64%", "Золота получено:  353", "Время:  95с", "Замечательно!"},
        ScreenCase{"VictoryRussianLastCompliment", "ru", true, false, {98, 300, 7}, "Уровень 3 пройден!",
                   "Противников убито:  17", "Здоровья осталось:  64%", "Золота получено:  353", "Время:  95с",
                   "Славная битва!"},
        // Any language but "ru" is English, with seven compliments.
        ScreenCase{"VictoryUnknownLanguage", "de", true, false, {98, 300, 0}, "Level 3 complete!",
                   "Enemies defeated:  17", "Health remainig:  64%", "Gold earned:  353", "Time:  95s", "Well done!"},
        ScreenCase{"ArenaDefeatEnglish", "en", false, true, {6}, "Game over.", "Enemies defeated:  17", "Waves:  4",
                   "Gold earned:  23", "Time:  95s", "Wonderful!"},
        ScreenCase{"ArenaDefeatRussian", "ru", false, true, {7}, "Поражение.", "Противников убито:  17", "Волны:  4",
                   "Золота получено:  23", "Время:  95с", "Славная битва!"},
        // The source clamps a scripted draw into the asked range: 99 picks the last of seven
        // English and of eight Russian compliments.
        ScreenCase{"ArenaDefeatEnglishLastCompliment", "en", false, true, {99}, "Game over.", "Enemies defeated:  17",
                   "Waves:  4", "Gold earned:  23", "Time:  95s", "Wonderful!"},
        ScreenCase{"ArenaDefeatRussianLastCompliment", "ru", false, true, {99}, "Поражение.", "Противников убито:  17",
                   "Волны:  4", "Золота получено:  23", "Время:  95с", "Славная битва!"},
        ScreenCase{"ClassicDefeatEnglish", "en", false, false, {}, "Game over.", "", "", "", "", ""},
        ScreenCase{"ClassicDefeatRussian", "ru", false, false, {}, "Поражение.", "", "", "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct TimeCase {
    float seconds;
    const char* shown;
};

class RoundTimeTest : public RewardTest, public ::testing::WithParamInterface<TimeCase> {};

// An Arena defeat is used because it shows the time and needs no gold draw. Its compliment is left
// to chance and not checked.
TEST_P(RoundTimeTest, RoundsHalvesToTheEvenSecond) {
    GlobalData::SetInt("GameMode", 1);
    AddArena(true, 1);
    Build();
    Frames(1);
    End(false, GetParam().seconds, {});
    Wait();
    EXPECT_EQ(Text(Rewards().txt_round_time), GetParam().shown);
}

// Halves are exact in a float, so these are true ties: 94.5 goes down to 94 and 95.5 up to 96.
// Rounding halves upwards would show 95 for the first and 1 for 0.5.
INSTANTIATE_TEST_SUITE_P(Clocks, RoundTimeTest,
                         ::testing::Values(TimeCase{94.5f, "Time:  94s"}, TimeCase{95.5f, "Time:  96s"},
                                           TimeCase{95.4f, "Time:  95s"}, TimeCase{95.6f, "Time:  96s"},
                                           TimeCase{0.5f, "Time:  0s"}, TimeCase{1.5f, "Time:  2s"},
                                           TimeCase{0, "Time:  0s"}, TimeCase{7200.5f, "Time:  7200s"}));

}  // namespace
}  // namespace game
