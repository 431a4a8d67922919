#pragma once
// The "+N" pop-up of the gold an enemy drops: it rises for 0.8 seconds and goes.
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/render/world_text.h"

namespace game {

class CoinParticles : public engine::BehaviourOf<CoinParticles> {
public:
    static constexpr float kLifetime = 0.8f;   // seconds of game time
    static constexpr float kRiseSpeed = 1.2f;  // world units per second

    // The caption beside the coin, showing "+" and the gold.
    engine::Ref<engine::WorldText> coins_text;
    // Gold shown; set by the spawner before the first tick.
    int CoinsReward = 0;

    void Start() override;
    void Update() override;
    // A slower rise to 2 units above the coin over 0.9 s, then removal. Nothing starts it by
    // default; a coin clip may (event "Move").
    engine::Routine Move();
    bool OnMessage(engine::Message message) override;
};

}  // namespace game
