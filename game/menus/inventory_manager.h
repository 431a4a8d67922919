#pragma once
// The inventory: the unit kind picked in the list (placed into a battle slot by the next slot
// tap), the refusal flash on the picked kind's button, and the level number of the level panel.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/time/routine.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine
namespace engine::ui {
class Label;
}

namespace game {

class ButtonClickAnimation;

class InventoryManager : public engine::BehaviourOf<InventoryManager> {
public:
    static constexpr float kFlashSeconds = 0.5f;
    static constexpr float kLargeLevelFont = 152;  // levels of one or two digits (1 to 10)
    static constexpr float kSmallLevelFont = 108;

    static inline engine::Ref<InventoryManager> inventory_manager;

    // Set in the scene.
    engine::Ref<engine::ui::Label> txt_lvl_num;
    std::vector<engine::Sprite> sprites;  // slot avatars, indexed as InventoryPlayerSlots' table
    engine::Ref<engine::GameObject> arena_obj;
    engine::Ref<engine::GameObject> classic_obj;

    std::optional<std::string> ChoosedUnit;  // the picked kind; nothing when none is picked
    engine::Ref<ButtonClickAnimation> btn_animation;  // the picked kind's list button pulse
    engine::Ref<engine::AudioSource> audio_s;
    engine::Ref<engine::GameObject> outline;  // the picked kind's selection outline
    bool isOn = false;
    bool isAnimated = false;  // a refusal flash is running

    void Awake() override;
    void Start() override;

    // Picks `choosed_unit`, or drops the pick when that kind is already picked.
    void SetUnit(std::string_view choosed_unit, engine::Ref<engine::GameObject> new_outline,
                 engine::Ref<ButtonClickAnimation> animation);
    void ResetChoosedUnit();
    // Pulses the picked kind's button and flashes its outline red; ignored while a flash runs.
    void PlayAnim();
    engine::Routine ChangeColor();
    void ChangeLvlText(int32_t current_level);
};

}  // namespace game
