#pragma once
// The gold and gems balances shown on the menu screens. It reads the store when its screen
// starts and again whenever a purchase asks it to (the guild, the donation screen), so a label
// never shows a balance older than the last spend.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine::ui {
class Label;
}

namespace game {

class MenuGoldAndGemsInfo : public engine::BehaviourOf<MenuGoldAndGemsInfo> {
public:
    // Set in the scene.
    engine::Ref<engine::ui::Label> txt_gold;
    engine::Ref<engine::ui::Label> txt_gems;

    void Start() override;
    // Shows "Gold" and "Gems" in decimal.
    void UpdateInfo();
};

}  // namespace game
