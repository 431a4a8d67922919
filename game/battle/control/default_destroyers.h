#pragma once
// A base-end trigger just beyond one end of the lanes. A unit of the other side that reaches it
// damages the base behind it and is removed without reward. The trigger named "Ally Destroyer"
// guards the player's base (left end); the other one the enemy base (right end). Its object
// carries the trigger area (covering all three lanes) and, on the ally side, the hit sound as
// the clip of its own AudioSource.
#include <memory>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game/battle/units/unit_kind.h"

namespace engine {
class AudioClip;
class AudioSource;
class Collider;
}  // namespace engine

namespace game {

class DefaultGameController;
class UnitManager;

class DefaultDestroyers : public engine::BehaviourOf<DefaultDestroyers> {
public:
    engine::Ref<DefaultGameController> game_controller;  // set by the scene
    engine::Ref<UnitManager> unit_manager;                // the unit that entered last
    std::shared_ptr<const engine::AudioClip> hit_sfx;
    int damage = 0;  // base damage of the last ally that reached the enemy end
    bool isAlly = false;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // What an ally of `kind` takes from the enemy base (10 for a kind not listed).
    static int AllyBaseDamage(UnitKind kind);
    static constexpr int kEnemyBaseDamage = 10;

private:
    engine::Ref<engine::AudioSource> audio_s;
};

}  // namespace game
