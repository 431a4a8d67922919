#include "game/battle/units/weapon_swing.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"

namespace game {
namespace {

// A trail sleeps between swings (its object inactive, so its animator is not stepped); waking it
// first lets the trigger be taken on this frame's animation step.
void Play(const std::vector<engine::Ref<engine::Animator>>& effects, size_t index, engine::AnimatorParameterId play) {
    if (index >= effects.size()) return;
    engine::Animator* anim = effects[index].get();
    if (!anim) return;
    anim->gameObject().SetActive(true);
    anim->SetTrigger(play);
}

}  // namespace

bool WeaponSwing::OnMessage(engine::Message message) {
    static const engine::Message kPlaySwingXF = engine::Message::Of("PlaySwingXF");
    static const engine::Message kPlayDoubleWingXF = engine::Message::Of("PlayDoubleWingXF");
    if (message == kPlaySwingXF) {
        PlaySwingXF();
        return true;
    }
    if (message == kPlayDoubleWingXF) {
        PlayDoubleWingXF();
        return true;
    }
    return false;
}

void WeaponSwing::PlaySwingXF() { Play(swing_effect, 0, play); }

void WeaponSwing::PlayDoubleWingXF() {
    Play(swing_effect, swing_num == 1 ? 0 : 1, play);
    swing_num = swing_num == 1 ? 2 : 1;
}

}  // namespace game
