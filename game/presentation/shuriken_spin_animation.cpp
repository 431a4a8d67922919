/*
 * Awake plays the throw sound, then each Update turns the object by frame time and, for ids 1 and
 * 2, shifts its height from wherever it currently stands.
 */
#include "game/presentation/shuriken_spin_animation.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "game/presentation/audio_manager.h"

namespace game {
namespace {

float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

float MoveTowards(float current, float target, float maxDelta) {
    const float gap = target - current;
    if (gap <= maxDelta && gap >= -maxDelta) return target;
    return current + (gap > 0 ? maxDelta : -maxDelta);
}

// Height change per shuriken id; ids past the table fly level.
constexpr float kDriftSign[] = {0, 1, -1};

}  // namespace

void ShurikenSpinAnimation::Awake() {
    const AudioManager* sound = AudioManager::instance.get();
    if (!sound || !sound->isOn) return;
    if (auto* source = gameObject().GetComponent<engine::AudioSource>()) source->Play();
}

void ShurikenSpinAnimation::Update() {
    const float dt = engine::Time::deltaTime();
    // The target is one unit below, so the clamped fraction is the fall itself: 1/60 s gives
    // 10/60, about 0.167, or 25 degrees.
    angle = Lerp(angle, angle - 1, kSpinRate * dt);
    engine::Transform& t = transform();
    t.SetRotation(angle * kDegreesPerAngle);

    const float sign = shuriken_id >= 0 && shuriken_id < 3 ? kDriftSign[shuriken_id] : 0;
    if (sign == 0) return;
    engine::Vec3 p = t.position();
    // At 1/60 s the cap is about 0.117, so the full 0.04 is taken; only frames under about 0.0057
    // s are capped.
    newY = MoveTowards(p.y, p.y + sign * kDrift, kDriftRate * dt);
    p.y = newY;
    t.SetPosition(p);
}

}  // namespace game
