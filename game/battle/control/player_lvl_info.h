#pragma once
// The player's level and experience on a menu screen, as stored at the end of the last battle.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine::ui {
class Slider;
class Label;
}  // namespace engine::ui

namespace game {

class PlayerLvlInfo : public engine::BehaviourOf<PlayerLvlInfo> {
public:
    engine::Ref<engine::ui::Slider> slider;
    engine::Ref<engine::ui::Label> txt_player_lvl;
    engine::Ref<engine::ui::Label> txt_player_xp;
    int player_lvl = 0;
    int current_xp = 0;
    int new_xp = 0;

    void Start() override;
    float CalculatePlayerXP() const;
};

}  // namespace game
