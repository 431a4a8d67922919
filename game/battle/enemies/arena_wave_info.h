#pragma once
// The Arena's wave number in the head-up display, where the enemy base's bar stands in Classic
// mode: "Wave 3" (our own caption, "Волна 3" in Russian), always in view, so the player never
// has to wait for the next banner to know how far the run has come. Hidden in Classic mode.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Label;
}

namespace game {

class ArenaWaveInfo : public engine::BehaviourOf<ArenaWaveInfo> {
public:
    engine::Ref<engine::GameObject> panel;  // shown in the Arena only
    engine::Ref<engine::ui::Label> txt_wave;

    // The caption for `wave` in the current language.
    static std::string Caption(int wave);

    void Update() override;

private:
    int shown_ = -1;
};

}  // namespace game
