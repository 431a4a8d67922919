#include "game/menus/cheat.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/data/global_data.h"
#include "game/menus/scenes_manager.h"

namespace game {

void CHEAT::Start() {
    if (auto* button = gameObject().GetComponent<engine::ui::Button>())
        button->AddListener([self = engine::Ref<CHEAT>(this)] {
            if (auto* b = self.get()) b->TaskOnClick();
        });
}

void CHEAT::TaskOnClick() {
    ++clicks;
    if (clicks <= kThreshold) return;
    clicks = 0;
    // Straight onto the balances: the lifetime statistics count only what was earned or bought.
    GlobalData::AddInt("Gold", kGold);
    GlobalData::AddInt("Gems", kGems);
    if (auto* manager = ScenesManager::scenes_manager.get()) manager->LoadLevel(kMenuScene);
}

}  // namespace game
