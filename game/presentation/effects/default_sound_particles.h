#pragma once
// An effect with a sound (granted by the sound manager) that goes when its clip ends.
#include <string_view>

#include "engine/core/behaviour.h"

namespace game {

class DefaultSoundParticles : public engine::BehaviourOf<DefaultSoundParticles> {
public:
    void Start() override;
    bool OnMessage(engine::Message message) override;
    void Death();
};

}  // namespace game
