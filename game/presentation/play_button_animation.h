#pragma once
// The menu's "Tap to play" caption pulsing between faint and solid: two steps of opacity per
// frame tick, down to 50 and back up to 255.
#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/label.h"

namespace game {

class PlayButtonAnimation : public engine::BehaviourOf<PlayButtonAnimation> {
public:
    engine::Ref<engine::ui::Label> txt;
    uint8_t alpha = 255;
    bool isFading = true;

    static constexpr uint8_t kFaintest = 50;
    static constexpr uint8_t kStep = 2;

    void Start() override;
    void Update() override;
};

}  // namespace game
