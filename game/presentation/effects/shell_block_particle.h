#pragma once
// The flash of a blocked projectile, with a sound when granted; it lingers half a second after
// its clip ends.
#include <string_view>

#include "engine/core/behaviour.h"

namespace game {

class ShellBlockParticle : public engine::BehaviourOf<ShellBlockParticle> {
public:
    static constexpr float kLinger = 0.5f;  // seconds after the clip's end

    void Start() override;
    bool OnMessage(engine::Message message) override;
    void Death();

private:
    bool dying_ = false;  // a looping clip must not push the removal further each pass
};

}  // namespace game
