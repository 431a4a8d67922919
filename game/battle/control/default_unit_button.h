#pragma once
// A unit card: one per battle slot, on an object named after its slot key ("Slot1".."Slot6").
// It shows the avatar and mana cost of the unit kind in its slot, is grey and unclickable while
// the player cannot afford it, and a click chooses its kind and shows the lane buttons.
//
// The card's object carries a Button, a ButtonClickAnimation and an AudioSource (its sound) and
// has three children: [0] the outline, [1] the avatar (Image with a RectTransform), [2] the cost
// (Label). Add them before this behaviour: it takes them when it is created.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Label;
}  // namespace engine::ui

namespace game {

class AudioManager;
class ButtonClickAnimation;
class DefaultGameController;

// Where a kind's avatar sits on its card: index into the controller's units_avatars, the
// image's rectangle, its scale on both axes and its local position.
struct UnitAvatarPlacement {
    std::string_view unit_class;
    int index;
    engine::Vec2 size;
    float scale;
    engine::Vec2 position;
};

class DefaultUnitButton : public engine::BehaviourOf<DefaultUnitButton> {
public:
    engine::Ref<engine::GameObject> outline;
    engine::Ref<DefaultGameController> game_controller;
    engine::Ref<ButtonClickAnimation> btn_animation;
    engine::Ref<AudioManager> audio_manager;
    engine::Ref<engine::AudioSource> audio_s;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Image> unit_avatar;
    engine::Ref<engine::ui::Label> txt_unit_cost;
    std::string unit_name;  // empty for an empty slot
    int unit_cost = 0;
    bool isOn = false;
    bool isActive = true;  // affordable: white and clickable

    void Awake() override;
    void Start() override;
    void Update() override;

    void TaskOnClick();
    void ButtonCondition();
    void LoadImage();
    void ChangeColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    std::string CheckSlot() const;
    int GetCost() const;
    void PlayAnim();
    void PlaySound(float volume, float pitch);

    // The mana cost of a kind (0 for any other text, the empty one included).
    static int CostOf(std::string_view unit_class);
    // The avatar row of a kind; a kind not listed gets index 0 at zero size.
    static UnitAvatarPlacement AvatarOf(std::string_view unit_class);

private:
    // An empty slot's card: no cost shown, never clickable, no ticks.
    void MakeEmpty();
};

}  // namespace game
