#include "game/presentation/audio_manager.h"

#include <array>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "game/data/global_data.h"

namespace game {
namespace {

// The four families by the code their release routine carries.
struct SoundFamily {
    int AudioManager::*counter;
    int limit;
};
constexpr std::array<SoundFamily, 4> kFamilies{{
    {&AudioManager::current_hits, AudioManager::max_hits},      // 0
    {&AudioManager::current_deaths, AudioManager::max_deaths},  // 1
    {&AudioManager::current_spawns, AudioManager::max_spawns},  // 2
    {&AudioManager::current_value, AudioManager::max_value},    // 3
}};
constexpr uint8_t kHits = 0, kDeaths = 1, kSpawns = 2, kValue = 3;

}  // namespace

void AudioManager::Awake() {
    instance = this;
    audio_s = gameObject().GetComponent<engine::AudioSource>();
    // Read once: a change in the settings reaches the next battle, not this one.
    isOn = GlobalData::GetInt("Sound") != 0;
}

void AudioManager::OnDisable() {
    // Deactivation ends the release routines; counting their grants on would refuse every
    // later sound of the battle.
    StopAllRoutines();
    for (const SoundFamily& f : kFamilies) this->*f.counter = 0;
}

bool AudioManager::Grant(uint8_t type) {
    if (!isOn) return false;
    const SoundFamily& f = kFamilies[type];
    if (this->*f.counter >= f.limit) return false;
    // Without its release a grant would count forever, so no routine means no grant.
    if (StartRoutine(RemoveSound(type)) == 0) return false;
    ++(this->*f.counter);
    return true;
}

bool AudioManager::PlayHitSound() { return Grant(kHits); }
bool AudioManager::PlaySpawnSound() { return Grant(kSpawns); }
bool AudioManager::PlayValueSound() { return Grant(kValue); }

void AudioManager::CheckDeathSound(bool isAlly) {
    if (!Grant(kDeaths)) return;
    if (isAlly)
        PlayAllyDeath();
    else
        PlayEnemyDeath();
}

void AudioManager::PlayAllyDeath() {
    if (auto* s = audio_s.get()) s->PlayOneShot(ally_death_clip);
}

void AudioManager::PlayEnemyDeath() {
    if (auto* s = audio_s.get()) s->PlayOneShot(enemy_death_clip);
}

engine::Routine AudioManager::RemoveSound(uint8_t type) {
    co_await engine::WaitSeconds(sound_destroy_delay);
    if (type < kFamilies.size()) --(this->*kFamilies[type].counter);
}

}  // namespace game
