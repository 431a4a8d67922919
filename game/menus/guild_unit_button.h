#pragma once
// One unit kind in the guild's list; its role name (object name without the three-character
// prefix) is the unit class. It shows the kind's level or its locked mark with the price of the
// next step, and opens the unit sheet when tapped.
//
// Children, in order: the avatar, the info label, the gold price group, the gems price group;
// each price group carries its price label on its first child.
#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Label;
}  // namespace engine::ui

namespace game {

class GuildManager;

class GuildUnitButton : public engine::BehaviourOf<GuildUnitButton> {
public:
    engine::Ref<engine::GameObject> big_avatar;  // set in the scene
    engine::Ref<GuildManager> guild_manager;     // the published guild, fetched on first tick
    engine::Ref<engine::ui::Label> txt_unit_info;
    engine::Ref<engine::GameObject> gold_obj;
    engine::Ref<engine::ui::Label> txt_gold_cost;
    engine::Ref<engine::GameObject> gems_obj;
    engine::Ref<engine::ui::Label> txt_gem_cost;
    int32_t unit_lvl = 0;

    void Awake() override;
    void Start() override;

    // Reads the kind's level and shows it with the price of the next step.
    void UpdateText();
    void TaskOnClick();

private:
    engine::Ref<engine::ui::Button> button_;
};

}  // namespace game
