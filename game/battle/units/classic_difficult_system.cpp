#include "game/battle/units/classic_difficult_system.h"

#include "engine/core/portable_math.h"
#include "game/battle/control/player_level_manager.h"

namespace game {
namespace {

// A hand-edited store may hold a negative level; a negative base under the scaling's powers is
// not a number, and a unit whose health is not a number never dies. Levels below 0 count as 0,
// as levels above the largest the scaling can take count as that (see the battle controller).
int Level(int level) { return level < 0 ? 0 : level; }

}  // namespace

float ClassicDifficultSystem::CalculatePlayerXP() {
    // Without a player-level manager (a scene that has none) the scaling takes level 1.
    const PlayerLevelManager* manager = player_level_manager.get();
    const int level = manager ? manager->player_lvl : 1;
    return engine::Pow(static_cast<float>(level), player_exponent) * static_cast<float>(player_basic_xp);
}

float ClassicDifficultSystem::CalculateAllyStats(float value, int unit_lvl) {
    const int map = Level(map_lvl);
    const float e = map < 2 ? ally_exponent : map_exponent;
    const float mapTerm = engine::Pow(static_cast<float>(map + 6), e);
    return engine::Pow(static_cast<float>(Level(unit_lvl)), ally_exponent) *
           (mapTerm * value * ally_divider + CalculatePlayerXP() * player_bonus_exponent);
}

float ClassicDifficultSystem::CalculateEnemyStats(float value) {
    return engine::Pow(static_cast<float>(Level(map_lvl) + 3), enemy_exponent) * value * enemy_divider;
}

float ClassicDifficultSystem::CalculateAllyStatsGuild(float value, int unit_lvl) {
    // 7.7153015 is 7 ^ 1.05 and 2 is the player-level term at player level 1.
    return (value * 7.7153015f * ally_divider + 2.0f) * engine::Pow(static_cast<float>(Level(unit_lvl)), ally_exponent);
}

float ClassicDifficultSystem::ArenaFactor(int wave_num) {
    return engine::Pow(static_cast<float>(wave_num + 10), 1.01f) * 0.095f;
}

}  // namespace game
