// Stat scaling: the figures the game's balance is built on, as formulas and as the stats units
// actually get on their first tick.
#include "game/battle/units/classic_difficult_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/game/battle/lane_fixture.h"

namespace game {
namespace {

class ClassicDifficultSystemTest : public testing::LaneTest {};

// map level, player level, unit level, base value -> ally value.
TEST_F(ClassicDifficultSystemTest, AllyFiguresFollowMapPlayerAndUnitLevels) {
    struct Case {
        int map, player, unit;
        float base, expected;
    };
    const Case cases[] = {
        {1, 1, 1, 100, 99.8f},  // 7 ^ 1.1 x 100 x 0.115 + 2
        {2, 1, 1, 100, 104.0f},  // the map exponent drops to 1.05, the term still grows
        {1, 1, 2, 100, 213.9f},
        {1, 2, 1, 100, 102.1f},
        {0, 1, 1, 100, 84.5f},   // 6 ^ 1.1: below 2 the map exponent is 1.1
        {1, 1, 1, 0, 2.0f},      // the player-level term is added, not multiplied
        {7, 1, 3, 0, 2.0f * std::pow(3.0f, 1.1f)},
        {4, 3, 2, 0, 2.0f * std::pow(2.0f, 1.1f) * std::pow(3.0f, 1.1f)},
        {1, 1, 0, 100, 0.0f},    // a kind never bought: nothing
        {10, 5, 4, 20, std::pow(4.0f, 1.1f) * (std::pow(16.0f, 1.05f) * 20 * 0.115f + std::pow(5.0f, 1.1f) * 2)},
    };
    PlayerLevelManager& level = AddPlayerLevel(1, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE("map " + std::to_string(c.map) + " player " + std::to_string(c.player) + " unit " +
                     std::to_string(c.unit) + " base " + std::to_string(c.base));
        ClassicDifficultSystem::map_lvl = c.map;
        level.player_lvl = c.player;
        EXPECT_NEAR(ClassicDifficultSystem::CalculateAllyStats(c.base, c.unit), c.expected, 0.1f);
    }
}

TEST_F(ClassicDifficultSystemTest, EnemyArenaAndGuildFigures) {
    ClassicDifficultSystem::map_lvl = 1;
    EXPECT_NEAR(ClassicDifficultSystem::CalculateEnemyStats(100), 80.4f, 0.1f);
    EXPECT_NEAR(ClassicDifficultSystem::CalculateEnemyStats(100) * 0.7f, 56.3f, 0.1f);
    ClassicDifficultSystem::map_lvl = 10;
    EXPECT_NEAR(ClassicDifficultSystem::CalculateEnemyStats(100), 335.0f, 0.5f);
    EXPECT_NEAR(100 * ClassicDifficultSystem::ArenaFactor(0), 97.2f, 0.1f);
    EXPECT_NEAR(100 * ClassicDifficultSystem::ArenaFactor(0) * 0.7f, 68.0f, 0.1f);
    EXPECT_NEAR(100 * ClassicDifficultSystem::ArenaFactor(10), 196.0f, 0.5f);
    // The guild preview ignores the battle's levels.
    for (int map : {0, 1, 9}) {
        ClassicDifficultSystem::map_lvl = map;
        EXPECT_NEAR(ClassicDifficultSystem::CalculateAllyStatsGuild(100, 1), 90.7f, 0.1f);
        EXPECT_NEAR(ClassicDifficultSystem::CalculateAllyStatsGuild(100, 2), 194.4f, 0.5f);
    }
}

// Without a player-level manager in the scene the scaling takes player level 1.
TEST_F(ClassicDifficultSystemTest, WithoutAPlayerLevelManagerThePlayerIsLevelOne) {
    ClassicDifficultSystem::map_lvl = 1;
    EXPECT_NEAR(ClassicDifficultSystem::CalculatePlayerXP(), 100.0f, 1e-3);
    EXPECT_NEAR(ClassicDifficultSystem::CalculateAllyStats(100, 1), 99.8f, 0.1f);
}

// What units get on their first tick: allies by their unit level, enemies by the map level in
// Classic mode and by the wave in Arena mode; speeds are never scaled; nothing is truncated.
TEST_F(ClassicDifficultSystemTest, UnitsTakeTheirScaledStatsOnTheirFirstTick) {
    struct Case {
        const char* kind;
        int map, unitLevel;
        bool arena;
        int wave;
    };
    const Case cases[] = {
        {"Warrior", 1, 1, false, 0},  {"Warrior", 3, 2, false, 0},      {"Knight", 2, 5, true, 4},
        {"Goblin Melee", 1, 0, false, 0}, {"Goblin Melee", 10, 0, false, 0}, {"Ogre", 4, 0, true, 0},
        {"Yeti", 4, 0, true, 10},
    };
    AddPlayerLevel(2, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " map " + std::to_string(c.map));
        ClassicDifficultSystem::map_lvl = c.map;
        ArenaManager& arena = AddArena(c.arena, c.wave);
        GlobalData::SetInt(c.kind, c.unitLevel);
        engine::GameObject& o = Spawn(c.kind, 0);
        Frames(1);
        const UnitData& data = *testing::ShippedUnits().FindUnitData(c.kind);
        const UnitManager& u = Unit(o);
        float health, damage;
        if (u.isAlly) {
            health = ClassicDifficultSystem::CalculateAllyStats(data.health, c.unitLevel);
            damage = ClassicDifficultSystem::CalculateAllyStats(data.damage, c.unitLevel);
        } else if (c.arena) {
            const float a = ClassicDifficultSystem::ArenaFactor(c.wave);
            health = data.health * a;
            damage = data.damage * a * 0.7f;
        } else {
            health = ClassicDifficultSystem::CalculateEnemyStats(data.health);
            damage = ClassicDifficultSystem::CalculateEnemyStats(data.damage) * 0.7f;
        }
        EXPECT_FLOAT_EQ(u.MaxHealth, health);
        EXPECT_FLOAT_EQ(u.Health, health);
        EXPECT_FLOAT_EQ(u.Damage, damage);
        EXPECT_EQ(u.BasicAS, data.attack_speed);
        EXPECT_NEAR(u.BasicMS, data.move_speed, 0.05f + 1e-6f);
        scene().Destroy(o);
        scene().Destroy(arena.gameObject());
        Frames(1);
    }
}

// A hand-edited store's negative "CurrentLevel" or unit level counts as 0: every stat stays a
// number (a unit whose health is not a number would never die) and equals that of level 0.
TEST_F(ClassicDifficultSystemTest, LevelsBelowZeroCountAsZero) {
    struct Case {
        int map, unitLevel;
    };
    for (const Case& c : {Case{-1, 1}, Case{-4, 2}, Case{-1000000, 1}, Case{2, -3}, Case{-7, -1}}) {
        SCOPED_TRACE("map " + std::to_string(c.map) + ", unit level " + std::to_string(c.unitLevel));
        ClassicDifficultSystem::map_lvl = c.map;
        const float enemy = ClassicDifficultSystem::CalculateEnemyStats(100);
        const float ally = ClassicDifficultSystem::CalculateAllyStats(100, c.unitLevel);
        const float guild = ClassicDifficultSystem::CalculateAllyStatsGuild(100, c.unitLevel);
        ClassicDifficultSystem::map_lvl = std::max(c.map, 0);
        EXPECT_FLOAT_EQ(enemy, ClassicDifficultSystem::CalculateEnemyStats(100));
        EXPECT_FLOAT_EQ(ally, ClassicDifficultSystem::CalculateAllyStats(100, std::max(c.unitLevel, 0)));
        EXPECT_FLOAT_EQ(guild, ClassicDifficultSystem::CalculateAllyStatsGuild(100, std::max(c.unitLevel, 0)));
        EXPECT_TRUE(std::isfinite(enemy) && std::isfinite(ally) && std::isfinite(guild));
    }
    // On the field: a goblin of a map edited below zero still dies of its wounds.
    ClassicDifficultSystem::map_lvl = -20;
    engine::GameObject& o = Spawn("Goblin Melee", 0);
    Frames(1);
    UnitManager& goblin = Unit(o);
    ASSERT_TRUE(std::isfinite(goblin.Health));
    goblin.Health -= goblin.MaxHealth;
    Frames(2);
    EXPECT_TRUE(goblin.IsDead);
}

}  // namespace
}  // namespace game
