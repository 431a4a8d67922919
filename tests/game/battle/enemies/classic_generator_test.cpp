// The enemy generator: the map it sets up, its army, lane and enemy choices, the three Classic
// phases at their boundaries, the Arena streams and the difficulty steps every 20 seconds.
#include "game/battle/enemies/classic_generator.h"

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/game/battle/enemies/enemies_fixture.h"

namespace game {
namespace {

using engine::Random;

class ClassicGeneratorTest : public testing::EnemiesTest {
protected:
    // A battle whose generator has not had its first tick: its choices are called directly.
    ClassicGenerator& Generator(int map_type, const char* army) {
        BuildBattle();
        generator->map_type = map_type;
        selector->MapType = map_type;
        generator->army_type = army;
        return *generator;
    }
};

// ---- Classic phases ----

struct StepCase {
    const char* kind;
    float t;
    int decision;  // the scripted draw that decides; -1: the step must send without one
    bool sends;
    float waitMin, waitMax;
};

// The boundaries of the phase table: t = 10 and 20 (the first bonus and strong enemies), 80 and
// 180 (a phase holds at its upper bound and gives way just past it).
const StepCase kStepCases[] = {
    {"Regular", 3, -1, true, 3.5f, 4.1f},
    {"Regular", 80, -1, true, 3.5f, 4.1f},
    {"Regular", 80.01f, -1, true, 2.9f, 3.7f},
    {"Regular", 180, -1, true, 2.9f, 3.7f},
    {"Regular", 180.01f, -1, true, 2.5f, 3.4f},

    {"Strong", 3, 7, false, 3.5f, 4.1f},
    {"Strong", 20, 7, false, 3.5f, 4.1f},  // not yet: the clock must pass 20
    {"Strong", 20.01f, 7, true, 3.5f, 4.1f},
    {"Strong", 20.01f, 6, false, 3.5f, 4.1f},
    {"Strong", 80, 7, true, 3.5f, 4.1f},
    {"Strong", 80, 5, false, 3.5f, 4.1f},  // still 1 in 8 at 80 exactly
    {"Strong", 80.01f, 5, true, 3.2f, 3.7f},
    {"Strong", 80.01f, 4, false, 3.2f, 3.7f},
    {"Strong", 180, 5, true, 3.2f, 3.7f},
    {"Strong", 180, 3, false, 3.2f, 3.7f},
    {"Strong", 180.01f, 3, true, 2.6f, 3.4f},
    {"Strong", 180.01f, 2, false, 2.6f, 3.4f},

    {"Bonus", 3, 3, false, 3.5f, 4.0f},
    {"Bonus", 10, 3, false, 3.5f, 4.0f},
    {"Bonus", 10.01f, 3, true, 3.5f, 4.0f},
    {"Bonus", 10.01f, 2, false, 3.5f, 4.0f},
    {"Bonus", 80, 3, true, 3.5f, 4.0f},
    {"Bonus", 80, 1, false, 3.5f, 4.0f},
    {"Bonus", 80.01f, 1, true, 2.9f, 3.5f},
    {"Bonus", 80.01f, 0, false, 2.9f, 3.5f},
    {"Bonus", 180, 1, true, 2.9f, 3.5f},
    {"Bonus", 180, 0, false, 2.9f, 3.5f},
    {"Bonus", 180.01f, 0, true, 2.6f, 3.2f},
    {"Bonus", 180.01f, 1, true, 2.6f, 3.2f},
    {"Bonus", 180.01f, 2, false, 2.6f, 3.2f},
};

TEST_F(ClassicGeneratorTest, ClassicPhasesDecideAndDrawTheirWaitsAtTheBoundaries) {
    ClassicGenerator& g = Generator(0, "Goblins");
    for (const StepCase& c : kStepCases) {
        // Each case twice: the wait drawn at the bottom and at the top of its range.
        for (const float scriptedWait : {-100.0f, 100.0f}) {
            const size_t before = Enemies().size();
            Random::ClearScript();
            if (c.decision >= 0) {
                Random::ScriptInts({c.decision, 0, 0, 0});  // then: the enemy, the lane, the bonus pick
            } else {
                Random::ScriptInts({0, 0});
            }
            Random::ScriptFloats({scriptedWait});
            const std::optional<float> wait = g.ClassicStep(c.kind, c.t);
            const std::string label = std::string(c.kind) + " at t=" + std::to_string(c.t) + " draw " +
                                      std::to_string(c.decision);
            EXPECT_EQ(Enemies().size() - before, c.sends ? 1u : 0u) << label;
            ASSERT_TRUE(wait.has_value()) << label;
            EXPECT_EQ(*wait, scriptedWait < 0 ? c.waitMin : c.waitMax) << label;
            EXPECT_EQ(g.spawn_time, *wait) << label;
        }
    }
    Random::ClearScript();
    EXPECT_FALSE(g.ClassicStep("Elite", 100).has_value()) << "an unknown spawn kind ends its stream";
}

TEST_F(ClassicGeneratorTest, EachStreamSendsItsOwnKindOfEnemy) {
    ClassicGenerator& g = Generator(1, "Snowpeople");
    Random::ScriptInts({0, 0});  // ranged, top lane
    g.SpawnUnit("Regular");
    Random::ScriptInts({50, 34, 49});  // melee, middle lane
    g.SpawnUnit("Regular");
    Random::ScriptInts({3, 34, 50});  // the fourth strong kind of the snow map, bottom lane
    g.SpawnUnit("Strong");
    Random::ScriptInts({0, 0});  // top lane, the first of the snow map's bonus list
    g.SpawnUnit("Bonus");
    g.SpawnUnit("Elite");
    const std::vector<std::string> expected{"Snowguy Range", "Snowguy Melee", "Yeti",
                                            std::string(kWF_BonusUnits[0])};
    EXPECT_EQ(EnemyNames(), expected);
    const std::vector<engine::GameObject*> enemies = Enemies();
    ASSERT_EQ(enemies.size(), 4u);
    EXPECT_EQ(LaneOf(*enemies[0]), 0);
    EXPECT_EQ(LaneOf(*enemies[1]), 1);
    EXPECT_EQ(LaneOf(*enemies[2]), 2);
    EXPECT_EQ(enemies[2]->transform().position().z, 0);
}

// ---- Choices ----

TEST_F(ClassicGeneratorTest, LaneChoiceOddsAre34And65x50And65x49In99x99) {
    ClassicGenerator& g = Generator(0, "Goblins");
    // Every pair of draws, each weighted by its odds: the second draw counts only when the first
    // did not pick the top lane.
    std::map<int, int> weight;  // lane -> weight out of 99 * 99
    for (int first = 0; first < 99; ++first) {
        for (int second = 0; second < 99; ++second) {
            Random::ClearScript();
            Random::ScriptInts({first, second});
            const engine::Vec2 p = g.ChooseLane();
            int lane = -1;
            for (int l = 0; l < 3; ++l)
                if (p == engine::Vec2{testing::kEnemyLaneX, testing::kEnemyLaneY[l]}) lane = l;
            ASSERT_NE(lane, -1);
            weight[lane] += 1;
            if (first <= 33) {
                EXPECT_EQ(lane, 0) << first;
            } else {
                EXPECT_EQ(lane, second <= 49 ? 1 : 2) << first << " " << second;
            }
        }
    }
    EXPECT_EQ(weight[0], 34 * 99);
    EXPECT_EQ(weight[1], 65 * 50);
    EXPECT_EQ(weight[2], 65 * 49);
}

TEST_F(ClassicGeneratorTest, LanePointsAreReadWhenTheEnemyIsSent) {
    ClassicGenerator& g = Generator(0, "Goblins");
    lanes[0]->transform().localPosition = {12.5f, 1.6f, 0};  // the controller moved it to the edge
    Random::ScriptInts({0});
    EXPECT_EQ(g.ChooseLane(), (engine::Vec2{12.5f, 1.6f}));
}

struct RegularCase {
    const char* army;
    int draw;
    const char* expected;
};

TEST_F(ClassicGeneratorTest, RegularEnemyIsRangedFor25In99OfTheArmy) {
    const RegularCase cases[] = {
        {"Goblins", 24, "Goblin Range"},      {"Goblins", 25, "Goblin Melee"},
        {"Skeletons", 0, "Skeleton Range"},   {"Skeletons", 98, "Skeleton Melee"},
        {"Spiders", 24, "Spider Range"},      {"Spiders", 25, "Spider Melee"},
        {"Snowpeople", 24, "Snowguy Range"},  {"Snowpeople", 25, "Snowguy Melee"},
        {"Snakes", 24, "Snake Range"},        {"Snakes", 25, "Snake Melee"},
        {"Zombies", 0, ""},  // an army outside the table sends nobody by name
    };
    ClassicGenerator& g = Generator(0, "Goblins");
    for (const RegularCase& c : cases) {
        g.army_type = c.army;
        Random::ScriptInts({c.draw});
        EXPECT_EQ(g.GetRandomRegularUnit(), c.expected) << c.army << " " << c.draw;
    }
    g.army_type.reset();
    EXPECT_EQ(g.GetRandomRegularUnit(), "") << "no army chosen yet";
}

struct StrongCase {
    int map_type;
    int draw;
    const char* expected;
};

TEST_F(ClassicGeneratorTest, StrongEnemyDependsOnTheMap) {
    const StrongCase cases[] = {
        {0, 0, "Ogre"},  {0, 1, "Minotaur"}, {0, 2, "Giant Spider"}, {0, 3, "Viper"},
        {1, 3, "Yeti"},  {2, 3, "Viper"},    {3, 3, "Viper"},
        {4, 0, "Ogre"},  {4, 3, "Viper"},    {4, 4, "Yeti"},
    };
    ClassicGenerator& g = Generator(0, "Goblins");
    for (const StrongCase& c : cases) {
        g.map_type = c.map_type;
        Random::ScriptInts({c.draw});
        EXPECT_EQ(g.GetRandomStrongUnit(), c.expected) << "map " << c.map_type << " draw " << c.draw;
    }
    // Seeded draws over the whole range: a Classic map draws from four kinds only.
    Random::Seed(7);
    for (const int map_type : {0, 1, 3}) {
        g.map_type = map_type;
        std::map<std::string, int> seen;
        for (int i = 0; i < 400; ++i) ++seen[g.GetRandomStrongUnit()];
        EXPECT_EQ(seen.size(), 4u) << map_type;
        EXPECT_EQ(seen.count(map_type == 1 ? "Viper" : "Yeti"), 0u) << map_type;
    }
    g.map_type = 4;
    std::map<std::string, int> arena;
    for (int i = 0; i < 400; ++i) ++arena[g.GetRandomStrongUnit()];
    EXPECT_EQ(arena.size(), 5u);
}

struct ArmyCase {
    int map_type;
    const char* previous;  // null: no army yet
    std::vector<int> draws;
    const char* expected;
};

TEST_F(ClassicGeneratorTest, ArmyChoiceByMapAndTheSnowMapNeverRepeats) {
    const ArmyCase cases[] = {
        {1, nullptr, {0}, "Goblins"},
        {1, "Goblins", {0, 0, 1}, "Skeletons"},  // drawn again until it differs
        {1, "Skeletons", {2}, "Snowpeople"},
        {1, "Snowpeople", {2, 2, 2, 0}, "Goblins"},
        {0, "Goblins", {0}, "Goblins"},  // other maps may repeat
        {0, nullptr, {3}, "Snakes"},
        {2, nullptr, {2}, "Spiders"},
        {3, nullptr, {0}, "Skeletons"},  // no goblins on map type 3
        {3, nullptr, {1}, "Spiders"},
        {3, "Snakes", {2}, "Snakes"},
        {4, nullptr, {0}, "Goblins"},
        {4, nullptr, {3}, "Snakes"},
    };
    ClassicGenerator& g = Generator(0, "Goblins");
    controllerObj->SetActive(false);  // no first tick: only the routine under test runs
    for (const ArmyCase& c : cases) {
        g.map_type = c.map_type;
        g.army_type = c.previous ? std::optional<std::string>(c.previous) : std::nullopt;
        Random::ClearScript();
        for (const int d : c.draws) Random::ScriptInts({d});
        controllerObj->SetActive(true);
        g.StopAllRoutines();
        g.StartRoutine(g.ChangeArmyType(30));  // chooses at once
        ASSERT_TRUE(g.army_type.has_value());
        EXPECT_EQ(*g.army_type, c.expected) << "map " << c.map_type;
        g.StopAllRoutines();
        controllerObj->SetActive(false);
    }
    // Seeded: the snow map never sends the same army twice in a row, and only its three.
    controllerObj->SetActive(true);
    g.StopAllRoutines();
    g.map_type = 1;
    Random::ClearScript();
    Random::Seed(3);
    std::string last;
    for (int i = 0; i < 60; ++i) {
        g.StartRoutine(g.ChangeArmyType(30));
        g.StopAllRoutines();
        EXPECT_NE(*g.army_type, last);
        EXPECT_TRUE(*g.army_type == "Goblins" || *g.army_type == "Skeletons" || *g.army_type == "Snowpeople");
        last = *g.army_type;
    }
}

// ---- First tick ----

struct MapCase {
    int gameMode;
    int draw;
    int map_type;
    bool snow, clouds;
    const char* theme;
};

TEST_F(ClassicGeneratorTest, FirstTickSetsUpTheMap) {
    const MapCase cases[] = {
        {0, 0, 0, false, true, "Battle Theme"},
        {0, 1, 1, true, true, "Battle Theme"},
        {0, 2, 2, false, true, "Battle Theme"},
        {0, 3, 3, false, false, "Battle Theme"},
        {1, 1, 4, false, false, "Arena Theme"},  // the Arena, whatever the draw
    };
    for (const MapCase& c : cases) {
        SCOPED_TRACE("map " + std::to_string(c.map_type));
        eng.scenes().LoadSceneNow(0);
        platform.nullMixer().ClearPlayed();
        GlobalData::SetInt("GameMode", c.gameMode);
        BuildBattle();
        Random::ClearScript();
        Random::ScriptInts({c.draw, 0});
        Frames(1);
        EXPECT_EQ(generator->map_type, c.map_type);
        EXPECT_EQ(selector->MapType, c.map_type);
        for (int m = 0; m < 5; ++m) EXPECT_EQ(backgrounds[m]->activeSelf(), m == c.map_type) << m;
        EXPECT_EQ(snow->activeSelf(), c.snow);
        EXPECT_EQ(clouds->activeSelf(), c.clouds);
        EXPECT_EQ(Played("Wind"), c.clouds ? 1 : 0);
        EXPECT_EQ(Played(c.theme), 1);
        EXPECT_EQ(Played("Battle Theme") + Played("Arena Theme"), 1);
        ASSERT_TRUE(generator->army_type.has_value()) << "the army is chosen on the first tick";
    }
}

TEST_F(ClassicGeneratorTest, MusicAndWindFollowTheirSwitches) {
    GlobalData::SetInt("Music", 0);
    GlobalData::SetInt("Sound", 0);
    BuildBattle();
    Random::ScriptInts({1});
    Frames(1);
    EXPECT_TRUE(clouds->activeSelf());
    EXPECT_EQ(Played("Wind"), 0);
    EXPECT_EQ(Played("Battle Theme"), 0);
    EXPECT_EQ(Played("Arena Theme"), 0);
}

TEST_F(ClassicGeneratorTest, ClassicStreamsTakeTheirFirstStepAfterThreeSeconds) {
    BuildBattle();
    Random::Seed(11);
    Frames(179);  // 2.98 s
    EXPECT_TRUE(Enemies().empty());
    Frames(3);
    // The battle clock is 0: the regular stream sends, strong and bonus enemies wait for 20 and 10.
    const std::vector<std::string> names = EnemyNames();
    ASSERT_EQ(names.size(), 1u);
    const std::string army = *generator->army_type;
    bool ofArmy = false;
    for (const ArmyRoster& r : kArmyRosters)
        if (r.army == army) ofArmy = names[0] == r.ranged || names[0] == r.melee;
    EXPECT_TRUE(ofArmy) << names[0] << " is not of " << army;
    EXPECT_NE(LaneOf(*Enemies()[0]), -1);
}

TEST_F(ClassicGeneratorTest, ClassicPaceFollowsTheBattleControllersClock) {
    BuildBattle();
    Random::Seed(5);
    controller->CurrentRoundTime = 500;  // the last phase from the start
    Frames(60 * 120);
    std::map<std::string, int> kinds;
    for (const std::string& n : EnemyNames()) {
        bool strong = false;
        for (std::string_view s : kStrongUnitClasses) strong = strong || n == s;
        bool regular = false;
        for (const ArmyRoster& r : kArmyRosters) regular = regular || n == r.ranged || n == r.melee;
        ++kinds[strong ? "strong" : regular ? "regular" : "bonus"];
    }
    // About 117 s / 2.95 s = 40 regular steps; strong 1 in 4 of ~39, bonus 2 in 3 of ~40.
    EXPECT_GE(kinds["regular"], 36);
    EXPECT_LE(kinds["regular"], 44);
    EXPECT_GE(kinds["strong"], 3);
    EXPECT_GE(kinds["bonus"], 15);
}

TEST_F(ClassicGeneratorTest, ArenaStreamsShareTheirFirstWait) {
    GlobalData::SetInt("GameMode", 1);
    BuildBattle();
    // map draw, army "Goblins"; then at the first steps: regular ranged on the top lane, strong
    // chance 0 (< 6) "Ogre" on the top lane, bonus chance 98 (not < 12).
    Random::ScriptInts({2, 0, 0, 0, 0, 0, 0, 98});
    Random::ScriptFloats({-100});  // the common first wait: 3.6 s
    Frames(1);
    EXPECT_EQ(generator->map_type, 4);
    EXPECT_EQ(generator->spawn_time, 3.6f);
    Frames(214);  // 3.583 s
    EXPECT_TRUE(Enemies().empty());
    Frames(3);
    const std::vector<std::string> expected{"Goblin Range", "Ogre"};
    EXPECT_EQ(EnemyNames(), expected);
}

TEST_F(ClassicGeneratorTest, StoppedGeneratorSendsNothingMore) {
    BuildBattle();
    Random::Seed(2);
    Frames(60 * 10);
    const size_t sent = Enemies().size();
    EXPECT_GE(sent, 2u);
    // What the battle controller does at the end of the battle.
    generator->StopAllRoutines();
    generator->SetEnabled(false);
    Frames(60 * 30);
    EXPECT_EQ(Enemies().size(), sent);
}

// ---- Difficulty steps ----

struct StepRow {
    int at;
    float min_delay, max_delay;
    int strong, bonus;
};

const StepRow kDifficultyRows[] = {
    {0, 3.6f, 4.3f, 6, 12},     {20, 3.6f, 4.1f, 7, 14},    {40, 3.4f, 4.1f, 8, 16},
    {60, 3.4f, 3.9f, 9, 18},    {80, 3.2f, 3.9f, 10, 20},   {100, 3.2f, 3.7f, 11, 22},
    {120, 3.0f, 3.7f, 12, 24},  {140, 3.0f, 3.5f, 13, 26},  {160, 2.8f, 3.5f, 14, 28},
    {180, 2.8f, 3.3f, 15, 30},  {200, 2.6f, 3.3f, 16, 32},  {220, 2.6f, 3.1f, 17, 34},
    {240, 2.4f, 3.1f, 18, 36},  {260, 2.4f, 2.9f, 19, 38},  {280, 2.2f, 2.9f, 20, 40},
    {300, 2.2f, 2.7f, 21, 42},  {320, 2.0f, 2.7f, 22, 44},
};

TEST_F(ClassicGeneratorTest, DifficultyStepsFollowTheTableRowByRowAndEndAt320) {
    GlobalData::SetInt("GameMode", 1);
    BuildBattle();
    Random::Seed(1);
    // Nothing but the clock matters here: no enemies to slow the test down.
    for (auto* list : {&selector->RegularUnits, &selector->StrongUnits}) list->clear();
    for (int map = 0; map < 5; ++map) selector->BonusUnitsOf(map)->clear();
    for (const StepRow& row : kDifficultyRows) {
        // Just before the next step is due: the values of this row.
        while (generator->current_round_time < static_cast<float>(row.at) + 19) Frames(60);
        SCOPED_TRACE("step at " + std::to_string(row.at));
        EXPECT_NEAR(generator->min_delay, row.min_delay, 1e-5);
        EXPECT_NEAR(generator->max_delay, row.max_delay, 1e-5);
        EXPECT_EQ(generator->strong_unit_chance, row.strong);
        EXPECT_EQ(generator->bonus_unit_chance, row.bonus);
    }
    EXPECT_EQ(generator->min_delay, 2.0f) << "the last step lands on exactly 2.0";
    EXPECT_TRUE(generator->delayCD) << "and the steps are over for good";
    Frames(60 * 200);
    EXPECT_EQ(generator->min_delay, 2.0f);
    EXPECT_NEAR(generator->max_delay, 2.7f, 1e-5);
    EXPECT_EQ(generator->strong_unit_chance, 22);
    EXPECT_EQ(generator->bonus_unit_chance, 44);
}

TEST_F(ClassicGeneratorTest, DifficultyStepComesOnlyOnAWholeMultipleOf20) {
    ClassicGenerator& g = Generator(4, "Goblins");
    // A frame that carried the clock from below 20 to past 21 missed its step.
    g.current_round_time = 21.5f;
    g.CalcSpawnDelay();
    EXPECT_EQ(g.strong_unit_chance, 5);
    EXPECT_FALSE(g.delayCD);
    g.current_round_time = 40.9f;
    g.CalcSpawnDelay();
    EXPECT_EQ(g.strong_unit_chance, 6);
    EXPECT_TRUE(g.delayCD);
    g.CalcSpawnDelay();
    EXPECT_EQ(g.strong_unit_chance, 6) << "cooling down";
}

TEST_F(ClassicGeneratorTest, ArenaStepsSendWithTheirChances) {
    ClassicGenerator& g = Generator(4, "Skeletons");
    g.strong_unit_chance = 22;
    g.bonus_unit_chance = 44;
    const struct {
        const char* kind;
        int chance_draw;
        bool sends;
    } cases[] = {
        {"Strong", 21, true}, {"Strong", 22, false}, {"Bonus", 43, true}, {"Bonus", 44, false},
    };
    for (const auto& c : cases) {
        const size_t before = Enemies().size();
        Random::ClearScript();
        Random::ScriptInts({c.chance_draw, 0, 0, 0});
        Random::ScriptFloats({100});
        g.ArenaSpawner(c.kind);
        EXPECT_EQ(Enemies().size() - before, c.sends ? 1u : 0u) << c.kind << " " << c.chance_draw;
        EXPECT_EQ(g.spawn_time, g.max_delay);
    }
    Random::ClearScript();
    Random::ScriptInts({0, 0});
    Random::ScriptFloats({-100});
    g.ArenaSpawner("Regular");
    EXPECT_EQ(Enemies().back()->name(), "Skeleton Range");
    EXPECT_EQ(g.spawn_time, g.min_delay);
    const float kept = g.spawn_time;
    g.ArenaSpawner("Elite");
    EXPECT_EQ(g.spawn_time, kept) << "an unknown kind draws nothing";
}

}  // namespace
}  // namespace game
