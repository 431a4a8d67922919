#pragma once
// Stat scaling: allies grow with their unit level, the map level and the player's level;
// enemies with the map level in Classic mode (the wave number in Arena mode is applied by the
// unit itself). The guild previews ally stats with a variant that ignores the battle's levels.
#include "engine/core/ref.h"

namespace game {

class PlayerLevelManager;

class ClassicDifficultSystem {
public:
    ClassicDifficultSystem() = delete;

    // Set by the player-level manager of the battle when it is created.
    static inline engine::Ref<PlayerLevelManager> player_level_manager;
    // Set by the battle controller when it is created, from "CurrentLevel".
    static inline int map_lvl = 0;
    static inline float enemy_exponent = 1.211f;
    static inline float enemy_divider = 0.15f;
    static constexpr float player_exponent = 1.1f;
    static constexpr int player_basic_xp = 100;
    static constexpr float player_bonus_exponent = 0.02f;
    static constexpr float ally_divider = 0.115f;
    static constexpr float ally_exponent = 1.1f;
    static constexpr float map_exponent = 1.05f;

    static float CalculateAllyStats(float value, int unit_lvl);
    static float CalculateEnemyStats(float value);
    static float CalculatePlayerXP();
    static float CalculateAllyStatsGuild(float value, int unit_lvl);
    // The Arena's factor for wave `wave_num`: health x A, damage x A x 0.7.
    static float ArenaFactor(int wave_num);
};

}  // namespace game
