/*
 * Holds the removal and sound steps that the effect behaviours call.
 */
#include "game/presentation/effects/effect_support.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/presentation/audio_manager.h"

namespace game {

void RemoveEffect(engine::GameObject& effect, float delay) {
    if (engine::Scene* s = effect.scene()) s->Destroy(effect, delay);
}

void PlayGrantedEffectSound(engine::Behaviour& effect) {
    AudioManager* manager = AudioManager::instance.get();
    // The manager is asked before the source is looked up, so a request is made even for an effect
    // with no AudioSource.
    if (!manager || !manager->PlayValueSound()) return;
    if (auto* source = effect.gameObject().GetComponent<engine::AudioSource>()) source->Play();
}

}  // namespace game
