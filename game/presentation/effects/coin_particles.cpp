/*
 * Start writes the caption and schedules the removal, while Update lifts the object each frame. A
 * "Move" message starts a routine with its own rise and removal.
 */
#include "game/presentation/effects/coin_particles.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "game/presentation/effects/effect_support.h"

namespace game {

void CoinParticles::Start() {
    if (engine::WorldText* caption = coins_text.get()) caption->text = "+" + std::to_string(CoinsReward);
    // At 1.2 units per second, 0.8 seconds carry the pop-up about 0.96 units.
    RemoveEffect(gameObject(), kLifetime);
}

void CoinParticles::Update() {
    // Up in the world, whatever the container under it is turned to.
    engine::Vec3 p = transform().position();
    p.y += kRiseSpeed * engine::Time::deltaTime();
    transform().SetPosition(p);
}

engine::Routine CoinParticles::Move() {
    constexpr float kDuration = 0.9f, kHeight = 2.0f;
    const engine::Vec3 from = transform().position();
    float t = 0;
    while (t < 1) {
        // The clamp makes the last step land exactly on the full height; a frame of 0.09 s
        // advances t by 0.1, or 0.2 units.
        t = std::min(1.0f, t + engine::Time::deltaTime() / kDuration);
        transform().SetPosition(engine::Vec3{from.x, from.y + kHeight * t, from.z});
        co_await engine::WaitFrames(1);
    }
    RemoveEffect(gameObject());
}

bool CoinParticles::OnMessage(engine::Message message) {
    static const engine::Message kMove = engine::Message::Of("Move");
    if (message != kMove) return false;
    StartRoutine(Move());
    return true;
}

}  // namespace game
