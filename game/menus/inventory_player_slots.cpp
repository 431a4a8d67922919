/*
 * Fills, empties and draws one slot, with the GlobalData store as the state the slots share: an
 * instance writes only its own key, while the duplicate and count checks read all six. Awake loads
 * the stored kind and the component refs, Start fetches the manager, and a tap runs TaskOnClick,
 * which changes choosed_unit and then calls SaveSlot and ResizeAvatar. ResizeAvatar takes its
 * sprite from the manager, so the first drawing waits for Start.
 */
#include "game/menus/inventory_player_slots.h"

#include <array>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/data/global_data.h"
#include "game/menus/inventory_manager.h"
#include "game/menus/menu_buttons.h"
#include "game/presentation/button_click_animation.h"

namespace game {
namespace {

// Each row's picture equals its position here, and unit_class is matched exactly, including case
// and spaces. The scale multiplies the size: the Dark Knight's 10.18 by 7.27 at 1.1 comes out near
// 11.2 by 8.
constexpr std::array<SlotAvatarLayout, 14> kAvatarLayouts{{
    {"Warrior", 0, {7, 8}, 1, {0, 0.47f}},
    {"Archer", 1, {9, 7}, 1, {-0.89f, 0}},
    {"Thief", 2, {10, 7}, 1, {-0.43f, 0}},
    {"Knight", 3, {7, 8}, 1.1f, {0, 0.79f}},
    {"Ninja", 4, {10, 7}, 1, {-1.44f, 0}},
    {"Paladin", 5, {7, 7}, 1.05f, {0, 0.17f}},
    {"Necromancer", 6, {9, 7}, 1, {-0.55f, 0}},
    {"Elf Maiden", 7, {9, 9}, 0.9f, {-0.51f, -0.35f}},
    {"Gunslinger", 8, {10, 8}, 0.95f, {0, 0.26f}},
    {"Dark Knight", 9, {10.18f, 7.27f}, 1.1f, {-0.35f, 0.49f}},
    {"Steel Bat", 10, {9, 8}, 0.95f, {0, 0.27f}},
    {"Tinker", 11, {9, 8}, 1, {0, 0.48f}},
    {"Shieldman", 12, {9, 10}, 0.9f, {-0.64f, 0.94f}},
    {"Megumi", 13, {9, 9}, 0.95f, {0, 0.3f}},
}};
constexpr SlotAvatarLayout kEmptyLayout{"", 0, {0, 0}, 1, {0, 0}};

// Numbers start at 1, so the loops run from 1 to kSlotCount inclusive. The result must equal the
// slot's role name, the key SaveSlot writes.
std::string SlotKey(int n) { return "Slot" + std::to_string(n); }

}  // namespace

std::span<const SlotAvatarLayout> InventoryPlayerSlots::AvatarLayouts() { return kAvatarLayouts; }

SlotAvatarLayout InventoryPlayerSlots::AvatarLayout(std::string_view unit_class) {
    for (const SlotAvatarLayout& layout : kAvatarLayouts)
        if (layout.unit_class == unit_class) return layout;
    return kEmptyLayout;
}

void InventoryPlayerSlots::Awake() {
    audio_s = gameObject().GetComponent<engine::AudioSource>();
    if (auto* button = gameObject().GetComponent<engine::ui::Button>())
        button->AddListener([self = engine::Ref<InventoryPlayerSlots>(this)] {
            if (auto* s = self.get()) s->TaskOnClick();
        });
    if (engine::GameObject* picture = transform().GetChild(0)) {
        avatar = picture->GetComponent<engine::ui::Image>();
        rect_transform = picture->GetComponent<engine::ui::RectTransform>();
    }
    choosed_unit = CheckSlot();
    btn_animation = gameObject().GetComponent<ButtonClickAnimation>();
    if (auto* pulse = btn_animation.get()) {
        pulse->size = kPulseSize;
        pulse->anim_speed = kPulseSpeed;
    }
    isOn = GlobalData::GetInt("Sound") != 0;
}

void InventoryPlayerSlots::Start() {
    inventory_manager = InventoryManager::inventory_manager;
    ResizeAvatar();
}

void InventoryPlayerSlots::TaskOnClick() {
    InventoryManager* manager = inventory_manager.get();
    float pitch = kEmptyPitch;
    if (manager && manager->ChoosedUnit) {
        // A kind that already sits in a slot is refused: the pick stays and only flashes.
        if (!CheckSlots()) {
            // The pick is copied before ResetChoosedUnit runs; SaveSlot and ResizeAvatar then work
            // from the copy.
            choosed_unit = *manager->ChoosedUnit;
            SaveSlot();
            ResizeAvatar();
            manager->ResetChoosedUnit();
        }
        manager->PlayAnim();
        pitch = kPlacePitch;
    } else if (CheckEmptySlots() >= 2) {
        // At least one slot always stays filled, so a battle always has a card.
        choosed_unit.clear();
        SaveSlot();
        ResizeAvatar();
    }
    if (isOn)
        if (auto* sound = audio_s.get()) {
            sound->pitch = pitch;
            sound->Play();
        }
}

std::string InventoryPlayerSlots::CheckSlot() const { return GlobalData::GetString(RoleName(gameObject())); }

// The check reads the stored keys, this slot's own included, so tapping a slot with the kind it
// already holds is refused too.
bool InventoryPlayerSlots::CheckSlots() const {
    const InventoryManager* manager = inventory_manager.get();
    if (!manager || !manager->ChoosedUnit) return false;
    for (int n = 1; n <= kSlotCount; ++n)
        if (*manager->ChoosedUnit == GlobalData::GetString(SlotKey(n))) return true;
    return false;
}

// Despite the name, this counts filled slots. With two filled, TaskOnClick may clear one and leave
// 1; with one filled, a tap without a pick changes nothing.
int InventoryPlayerSlots::CheckEmptySlots() const {
    int filled = 0;
    for (int n = 1; n <= kSlotCount; ++n)
        if (!GlobalData::GetString(SlotKey(n)).empty()) ++filled;
    return filled;
}

void InventoryPlayerSlots::SaveSlot() const { GlobalData::SetString(RoleName(gameObject()), choosed_unit); }

void InventoryPlayerSlots::ResizeAvatar() {
    const SlotAvatarLayout layout = AvatarLayout(choosed_unit);
    if (auto* rect = rect_transform.get()) {
        rect->size = layout.size;
        engine::Transform& t = rect->transform();
        t.localScale = {layout.scale, layout.scale};
        t.localPosition.x = layout.position.x;
        t.localPosition.y = layout.position.y;
    }
    const InventoryManager* manager = inventory_manager.get();
    auto* picture = avatar.get();
    // An index beyond the manager's list leaves the previous sprite in place. An empty slot gets
    // picture 0, which its zero size hides.
    if (picture && manager && static_cast<size_t>(layout.picture) < manager->sprites.size())
        picture->sprite = manager->sprites[static_cast<size_t>(layout.picture)];
}

}  // namespace game
