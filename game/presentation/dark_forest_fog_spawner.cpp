/*
 * Runs two independent endless routines, one for fog and one for fireflies, both started in Start.
 * Each waits, creates an object from its template at a random height, varies its look and draws
 * the next wait. Both write temp, so it holds whichever object came last.
 */
#include "game/presentation/dark_forest_fog_spawner.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"
#include "game/presentation/audio_manager.h"

namespace game {

void DarkForestFogSpawner::Start() {
    // The sound setting is read once, here; switching it later does not change the ambience from
    // this class.
    if (const AudioManager* sound = AudioManager::instance.get(); sound && sound->isOn)
        if (engine::GameObject* ambient = ambient_obj.get()) ambient->SetActive(true);
    StartRoutine(FogSpawner(kFirstFogWait));
    // Whole seconds, 5 to 9, as the integer range leaves out its upper bound.
    StartRoutine(FireflySpawner(static_cast<float>(engine::Random::Range(5, 10))));
}

engine::Routine DarkForestFogSpawner::FogSpawner(float wait) {
    // One routine at a time: each pass is the successor the previous one scheduled.
    for (;;) {
        co_await engine::WaitSeconds(wait);
        SpawnFog();
        wait = engine::Random::Range(3.0f, 8.0f);
    }
}

engine::Routine DarkForestFogSpawner::FireflySpawner(float wait) {
    for (;;) {
        co_await engine::WaitSeconds(wait);
        SpawnFirefly();
        wait = static_cast<float>(engine::Random::Range(10, 15));
    }
}

void DarkForestFogSpawner::SpawnFog() {
    const engine::GameObject* fog = fog_obj.get();
    engine::Scene* scene = gameObject().scene();
    // A missing template or scene skips this pass only; the routine goes on to its next wait.
    if (!fog || !scene) return;
    const float y = engine::Random::Range(-3.26f, 1.46f);
    engine::GameObject& bank = scene->Instantiate(*fog, {-15, y, 0}, particles_trashcan.get());
    temp = bank;
    // With no pictures to choose from, the bank keeps the one its template carries.
    if (fogs_sprites.empty()) return;
    const int pick = engine::Random::Range(0, static_cast<int>(fogs_sprites.size()));
    if (auto* sprite = bank.GetComponent<engine::SpriteRenderer>()) sprite->sprite = fogs_sprites[static_cast<size_t>(pick)];
}

void DarkForestFogSpawner::SpawnFirefly() {
    const engine::GameObject* firefly = firefly_obj.get();
    engine::Scene* scene = gameObject().scene();
    if (!firefly || !scene) return;
    const float y = engine::Random::Range(-1.42f, 1.46f);
    engine::GameObject& fly = scene->Instantiate(*firefly, {-10, y, 0}, particles_trashcan.get());
    temp = fly;
    // One of four flight paths and one of six flicker patterns.
    const auto pick = [](const std::vector<engine::AnimatorParameterId>& ids, size_t k) {
        // A list shorter than the draw yields a default id instead of a read past its end.
        return k < ids.size() ? ids[k] : engine::AnimatorParameterId{};
    };
    // Draws 1 to 4, less one for the index, so a draw of 4 takes the last of four paths.
    const size_t move = static_cast<size_t>(engine::Random::Range(1, 5) - 1);
    if (auto* path = fly.GetComponent<engine::Animator>()) path->SetTrigger(pick(firefly_paths, move));
    const size_t flick = static_cast<size_t>(engine::Random::Range(1, 7) - 1);
    // The flicker plays on the first child's own animator, so each flight path can combine with
    // each flicker.
    if (engine::GameObject* light = fly.transform().GetChild(0))
        if (auto* glow = light->GetComponent<engine::Animator>()) glow->SetTrigger(pick(firefly_flickers, flick));
}

}  // namespace game
