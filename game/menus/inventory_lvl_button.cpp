/*
 * Each click steps CurrentLevel within 1 and max_level, stores any change and has the
 * InventoryManager redraw the number. The sound setting and max_level are read once, in Start.
 */
#include "game/menus/inventory_lvl_button.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/data/global_data.h"
#include "game/menus/inventory_manager.h"
#include "game/menus/menu_buttons.h"

namespace game {

void InventoryLvlButton::Start() {
    audio_s = gameObject().GetComponent<engine::AudioSource>();
    if (auto* button = gameObject().GetComponent<engine::ui::Button>())
        button->AddListener([self = engine::Ref<InventoryLvlButton>(this)] {
            if (auto* b = self.get()) b->TaskOnClick();
        });
    isOn = GlobalData::GetInt("Sound") != 0;
    inventory_manager = InventoryManager::inventory_manager;
    max_level = GlobalData::GetInt("MaxLevel");
}

void InventoryLvlButton::TaskOnClick() {
    if (isOn)
        if (auto* sound = audio_s.get()) sound->Play();
    // Read again on every click because the other button writes the same key, so a value kept from
    // this button's last click could be stale.
    current_level = GlobalData::GetInt("CurrentLevel");
    if (RoleName(gameObject()) == "Next") {
        // With max_level 5, Next stores 5 from level 4 and stores nothing from level 5.
        if (current_level < max_level) GlobalData::SetInt("CurrentLevel", ++current_level);
    } else if (current_level > 1) {
        GlobalData::SetInt("CurrentLevel", --current_level);
    }
    // Shown also when nothing changed, so the number always matches the store.
    if (auto* manager = inventory_manager.get()) manager->ChangeLvlText(current_level);
}

}  // namespace game
