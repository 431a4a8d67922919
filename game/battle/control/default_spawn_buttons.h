#pragma once
// A lane button: one per lane, shown with the others while a chosen card is affordable. A click
// summons the chosen unit on its lane; the button then cools down for 0.2 seconds. Its object
// carries a Button and a ButtonClickAnimation (add them first) and is named so that the
// characters from the ninth on are the lane number ("SpawnBtn0", "SpawnBtn1", "SpawnBtn2").
#include <cstdint>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/time/routine.h"

namespace engine::ui {
class Button;
}

namespace game {

class ButtonClickAnimation;
class DefaultGameController;

class DefaultSpawnButtons : public engine::BehaviourOf<DefaultSpawnButtons> {
public:
    static constexpr float kCoolDown = 0.2f;

    engine::Ref<DefaultGameController> game_controller;
    engine::Ref<ButtonClickAnimation> btn_animation;
    engine::Ref<engine::ui::Button> button;
    uint8_t button_id = 0;

    void Awake() override;
    void Start() override;
    void OnEnable() override;

    void TaskOnClick();
    engine::Routine CoolDown();

    // The lane number in an object name: its characters from the ninth on, as a decimal number.
    // A name without one reads lane 0.
    static uint8_t LaneOf(std::string_view object_name);
};

}  // namespace game
