#pragma once
// A silent effect that shows its clip and goes when the clip ends.
#include <string_view>

#include "engine/core/behaviour.h"

namespace game {

class DefaultParticle : public engine::BehaviourOf<DefaultParticle> {
public:
    bool OnMessage(engine::Message message) override;
    void Death();
};

}  // namespace game
