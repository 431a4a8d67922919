/*
 * Sets up one entry of the unit list and passes a tap on it to the InventoryManager. Awake finds
 * the children and components, then locks or blanks the entry according to its role name, and
 * Start fetches the manager. TaskOnClick hands over the role name together with the entry's
 * outline and pulse animation; the entry itself keeps no record of being selected.
 */
#include "game/menus/inventory_unit_button.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/data/global_data.h"
#include "game/menus/inventory_manager.h"
#include "game/menus/menu_buttons.h"
#include "game/menus/menu_notice.h"
#include "game/texts/guide_texts.h"
#include "game/presentation/button_click_animation.h"

namespace game {
namespace {

constexpr engine::Color kLockedTint = engine::Color::FromBytes(120, 120, 120, 255);

}  // namespace

void InventoryUnitButton::Awake() {
    engine::Transform& t = transform();
    outline = t.GetChild(0);
    if (engine::GameObject* picture = t.GetChild(1)) avatar = picture->GetComponent<engine::ui::Image>();
    button = gameObject().GetComponent<engine::ui::Button>();
    if (auto* b = button.get())
        b->AddListener([self = engine::Ref<InventoryUnitButton>(this)] {
            if (auto* u = self.get()) u->TaskOnClick();
        });
    // A locked kind cannot be picked; a tap on it says where it comes from.
    if (auto* b = button.get(); b && RoleName(gameObject()) != "Empty")
        b->onRefusedClick.AddListener([] { MenuNotice::Say(GuideTexts::Get("LockedUnit")); });
    btn_animation = gameObject().GetComponent<ButtonClickAnimation>();
    if (auto* pulse = btn_animation.get()) {
        pulse->size = kPulseSize;
        pulse->anim_speed = kPulseSpeed;
    }
    CheckButtonCondition();
    // This does not rely on CheckButtonCondition: a placeholder ends up not interactable whatever
    // number is stored under "Empty".
    if (RoleName(gameObject()) == "Empty") {
        if (auto* b = button.get()) b->interactable = false;
        if (auto* picture = avatar.get()) picture->gameObject().SetActive(false);
        // A placeholder never picks anything, so it needs no first tick.
        SetEnabled(false);
    }
}

void InventoryUnitButton::Start() { inventory_manager = InventoryManager::inventory_manager; }

void InventoryUnitButton::CheckButtonCondition() {
    // A nonzero value returns without touching the button or tint, so calling this again never
    // unlocks an entry that was locked earlier.
    if (GlobalData::GetInt(RoleName(gameObject())) != 0) return;
    if (auto* b = button.get()) b->interactable = false;
    if (auto* picture = avatar.get()) picture->color = kLockedTint;
}

void InventoryUnitButton::TaskOnClick() {
    // A tap that comes before Start has set the manager is dropped.
    if (auto* manager = inventory_manager.get())
        manager->SetUnit(RoleName(gameObject()), outline, btn_animation);
}

}  // namespace game
