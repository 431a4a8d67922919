#pragma once
// The player's level and experience during a battle: enemies killed give experience, a full bar
// raises the level by one and plays the level-up banner; the ledger stores both at the end.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game/battle/control/player_level_manager_store.h"

namespace engine::ui {
class Slider;
class Label;
}  // namespace engine::ui

namespace game {

class PlayerLevelManager : public engine::BehaviourOf<PlayerLevelManager>, public PlayerLevelSaver {
public:
    static inline engine::Ref<PlayerLevelManager> player_level_manager;

    engine::Ref<engine::ui::Slider> slider;
    engine::Ref<engine::ui::Label> txt_player_lvl;
    engine::Ref<engine::ui::Label> txt_player_xp;
    int player_lvl = 0;
    int current_xp = 0;
    int new_xp = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void AddXP(int amount);
    void CheckNewLvl();
    void SaveStatistics() override;
    float CalculatePlayerXP() const;

private:
    void ShowXP();
};

// The experience a level needs: the whole part of 100 x level ^ 1.1 in single precision.
int ExperienceNeed(int level);

}  // namespace game
