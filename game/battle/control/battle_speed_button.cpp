/*
 * Switches the battle between normal speed and kFast on a tap: the click flips `speed`, stores it
 * through GlobalData and hands it to the engine as frames per display, while Start brings the
 * stored choice back.
 */
#include "game/battle/control/battle_speed_button.h"

#include "engine/core/game_object.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/data/global_data.h"

namespace game {

// Any stored number other than kFast reads as 1, so `speed` cannot pick up a third value here.
int BattleSpeedButton::StoredSpeed() { return GlobalData::GetInt(kKey) == kFast ? kFast : 1; }

void BattleSpeedButton::Awake() {
    button_ = gameObject().GetComponent<engine::ui::Button>();
    face_ = gameObject().GetComponent<engine::ui::Image>();
    // The listener holds a Ref, not a bare pointer, because the button may outlive this component.
    if (auto* b = button_.get())
        b->AddListener([self = engine::Ref<BattleSpeedButton>(this)] {
            if (BattleSpeedButton* s = self.get()) s->TaskOnClick();
        });
}

void BattleSpeedButton::Start() {
    speed = StoredSpeed();
    Apply();
}

void BattleSpeedButton::TaskOnClick() {
    speed = speed == kFast ? 1 : kFast;
    GlobalData::SetInt(kKey, speed);
    Apply();
}

void BattleSpeedButton::Apply() {
    if (engine::Engine::exists()) engine::Engine::current().SetFramesPerDisplay(speed);
    if (auto* face = face_.get()) face->color = speed == kFast ? lit : unlit;
}

void BattleSpeedButton::OnDestroy() {
    // The menus and the next scene's first frames run at normal speed.
    if (engine::Engine::exists()) engine::Engine::current().SetFramesPerDisplay(1);
}

}  // namespace game
