#pragma once
// One unit kind in the inventory's list; its role name is the unit class, or "Empty" for a
// placeholder that fills the list. Only owned kinds can be picked: a locked kind is greyed and
// not interactable, a placeholder shows no picture at all.
//
// Children, in order: the selection outline, the avatar image.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace game {

class InventoryManager;
class ButtonClickAnimation;

class InventoryUnitButton : public engine::BehaviourOf<InventoryUnitButton> {
public:
    static constexpr float kPulseSize = 0.86f;
    static constexpr float kPulseSpeed = 0.14f;

    engine::Ref<InventoryManager> inventory_manager;  // fetched on first tick
    engine::Ref<ButtonClickAnimation> btn_animation;
    engine::Ref<engine::GameObject> outline;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Image> avatar;

    void Awake() override;
    void Start() override;

    // A kind whose stored level is 0 cannot be picked.
    void CheckButtonCondition();
    void TaskOnClick();
};

}  // namespace game
