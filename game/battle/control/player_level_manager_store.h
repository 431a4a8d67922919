#pragma once
// The player-level manager of the running battle publishes itself here so the statistics ledger
// can save the player's level and experience without depending on the battle scene.

namespace game {

struct PlayerLevelSaver {
    virtual ~PlayerLevelSaver() = default;
    // Stores "PlayerLvl" and "PlayerXP".
    virtual void SaveStatistics() = 0;
};

// Set by the manager when it is created and cleared when it is destroyed; null outside a battle.
inline PlayerLevelSaver* published_player_level_saver = nullptr;

}  // namespace game
