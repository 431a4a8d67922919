/*
 * Runs one endless loop that waits, places a copy of the grass template at a random point and
 * draws the next wait.
 */
#include "game/presentation/desert_spawner.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"

namespace game {

void DesertSpawner::Start() { StartRoutine(GrassSpawner(kFirstWait)); }

engine::Routine DesertSpawner::GrassSpawner(float wait) {
    for (;;) {
        co_await engine::WaitSeconds(wait);
        const engine::GameObject* tuft = grass.get();
        engine::Scene* scene = gameObject().scene();
        // If either is missing, this tuft is skipped but the loop still draws a new wait and goes
        // on.
        if (tuft && scene) {
            const float x = engine::Random::Range(-13.0f, -11.0f);
            const float y = engine::Random::Range(-3.9f, 0.8f);
            scene->Instantiate(*tuft, {x, y, 0});  // at the top level of the scene
        }
        wait = engine::Random::Range(20.0f, 30.0f);
    }
}

}  // namespace game
