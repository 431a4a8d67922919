#pragma once
// The battle's sound throttle: each of four sound families may start a bounded number of sounds
// within a short sliding window; callers ask for a grant and play their own sound only when
// granted. Death sounds it plays itself.
#include <cstdint>
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class AudioManager : public engine::BehaviourOf<AudioManager> {
public:
    static inline engine::Ref<AudioManager> instance;

    std::shared_ptr<const engine::AudioClip> ally_death_clip;
    std::shared_ptr<const engine::AudioClip> enemy_death_clip;
    static constexpr int max_hits = 10;
    static constexpr int max_deaths = 8;
    static constexpr int max_spawns = 10;
    static constexpr int max_value = 10;
    float sound_destroy_delay = 0.2f;
    int current_hits = 0;
    int current_deaths = 0;
    int current_spawns = 0;
    int current_value = 0;
    bool isOn = false;

    void Awake() override;
    void OnDisable() override;

    bool PlayHitSound();
    bool PlaySpawnSound();
    bool PlayValueSound();
    void CheckDeathSound(bool isAlly);
    void PlayAllyDeath();
    void PlayEnemyDeath();
    bool IsOn() const { return isOn; }
    // The release of one grant: 0 hits, 1 deaths, 2 spawns, 3 effect sounds.
    engine::Routine RemoveSound(uint8_t type);

private:
    // Counts one sound of family `type` against its limit and starts its release.
    bool Grant(uint8_t type);
    engine::Ref<engine::AudioSource> audio_s;
};

}  // namespace game
