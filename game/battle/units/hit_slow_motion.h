#pragma once
// Keeper of the hit slow-motion. A landed blow slows the whole game for a few frames; the routine
// that sets the time scale back to 1 runs here, on one object that lives as long as the battle
// scene, and not on the unit that struck: that unit may be removed (its record goes 4 seconds
// after its death, a projectile may land for it later still) while the game is slowed, and a
// routine owned by a removed unit would end with it and leave the game slowed for good.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/time/routine.h"

namespace engine {
class Scene;
}

namespace game {

class HitSlowMotion : public engine::BehaviourOf<HitSlowMotion> {
public:
    static inline engine::Ref<HitSlowMotion> instance;

    // Runs `restore` (a routine that ends by setting the time scale to 1 and calling Restored)
    // on the scene's keeper, which is created in `scene` the first time it is needed.
    static void Run(engine::Scene& scene, engine::Routine restore);
    // Called by the restore routine when it has set the time scale back.
    static void Restored();

    void Awake() override { instance = this; }
    // A keeper that goes (scene change, engine shutdown) while a restore is still waiting
    // takes the routine with it: it sets the time scale back itself.
    void OnDisable() override;

    int pending = 0;  // restores started and not yet done
};

}  // namespace game
