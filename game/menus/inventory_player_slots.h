#pragma once
// One of the six battle slots; its role name is its slot key "Slot1" to "Slot6". A tap with a
// kind picked places it here (unless it already sits in a slot); a tap with nothing picked
// empties the slot, as long as another slot stays filled. Every change is stored at once.
//
// Children: the first carries the avatar image.
#include <span>
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
}
namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

namespace game {

class InventoryManager;
class ButtonClickAnimation;

// How a kind's picture sits in a slot: its index into InventoryManager::sprites and the avatar
// rectangle's size, scale (both axes) and local position.
struct SlotAvatarLayout {
    std::string_view unit_class;
    int picture;
    engine::Vec2 size;
    float scale;
    engine::Vec2 position;
};

class InventoryPlayerSlots : public engine::BehaviourOf<InventoryPlayerSlots> {
public:
    static constexpr int kSlotCount = 6;
    static constexpr float kPulseSize = 0.86f;
    static constexpr float kPulseSpeed = 0.14f;
    static constexpr float kPlacePitch = 0.8f;
    static constexpr float kEmptyPitch = 0.5f;

    engine::Ref<ButtonClickAnimation> btn_animation;
    engine::Ref<InventoryManager> inventory_manager;  // fetched on first tick
    engine::Ref<engine::ui::RectTransform> rect_transform;  // the avatar's
    engine::Ref<engine::AudioSource> audio_s;
    engine::Ref<engine::ui::Image> avatar;
    std::string choosed_unit;  // the kind in this slot; "" when empty
    bool isOn = false;

    void Awake() override;
    void Start() override;
    void TaskOnClick();

    // The stored text of this slot's key.
    std::string CheckSlot() const;
    // The picked kind already sits in one of the six slots.
    bool CheckSlots() const;
    // The number of slots whose stored text is not "".
    int CheckEmptySlots() const;
    void SaveSlot() const;
    void ResizeAvatar();

    // The layout of `unit_class`; a class outside the table (also "") gets picture 0 at zero
    // size, which is how an empty slot looks.
    static SlotAvatarLayout AvatarLayout(std::string_view unit_class);
    // Every row of the table, one per picture.
    static std::span<const SlotAvatarLayout> AvatarLayouts();
};

}  // namespace game
