#include "game/presentation/particles_manager.h"

#include <array>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/presentation/effects/coin_particles.h"
#include "game/presentation/effects/new_death_particles.h"

namespace game {
namespace {

using TemplateField = engine::Ref<engine::GameObject> ParticlesManager::*;

// The particle codes' names and the template each selects, in ParticleCode's order.
constexpr std::array<std::pair<std::string_view, TemplateField>, 7> kParticleCodes{{
    {"Shell Hit", &ParticlesManager::shell_hit},
    {"Shell Block", &ParticlesManager::shell_block_particle},
    {"Blood", &ParticlesManager::blood_particle},
    {"Poison", &ParticlesManager::poison_particle},
    {"Critical", &ParticlesManager::critical_hit_particle},
    {"Execution", &ParticlesManager::execution_particle},
    {"Death", &ParticlesManager::smoke_explosion},
}};

// An effect copy at (x, y, 0) with no rotation of its own in the world.
engine::GameObject* Place(engine::GameObject& spawner, const engine::GameObject& original, float x, float y,
                          engine::GameObject* parent) {
    engine::Scene* scene = spawner.scene();
    if (!scene) return nullptr;
    // A container from another scene (or one being removed) cannot take the effect.
    if (parent && (parent->scene() != scene || parent->isBeingRemoved())) parent = nullptr;
    engine::GameObject& copy = scene->Instantiate(original, engine::Vec3{x, y, 0}, parent);
    copy.transform().SetRotation(0);
    return &copy;
}

}  // namespace

void ParticlesManager::Awake() { instance = this; }

void ParticlesManager::SpawnParticles(ParticleCode code, float posX, float posY) {
    // Bursts repeat the same code: a repeat costs one comparison and no lookup.
    if (prev_code != code) {
        prev_code = code;
        temp = this->*kParticleCodes[static_cast<size_t>(code)].second;
    }
    const engine::GameObject* original = temp.get();
    if (!original) return;
    Place(gameObject(), *original, posX, posY, particles_trashcan.get());
}

void ParticlesManager::SpawnParticles(std::string_view code, float posX, float posY) {
    for (size_t i = 0; i < kParticleCodes.size(); ++i)
        if (kParticleCodes[i].first == code) return SpawnParticles(static_cast<ParticleCode>(i), posX, posY);
    // An unknown code keeps the template chosen last; the next known one is looked up.
    prev_code.reset();
    if (const engine::GameObject* original = temp.get()) Place(gameObject(), *original, posX, posY, particles_trashcan.get());
}

void ParticlesManager::DeathParticles(int size, const std::array<float, 9>& colors, float posX, float posY) {
    const engine::GameObject* original = (size != 0 ? big_death_particles : death_particles).get();
    if (!original) return;
    engine::GameObject* burst = Place(gameObject(), *original, posX, posY, nullptr);
    if (!burst) return;
    if (auto* particles = burst->GetComponent<NewDeathParticles>()) particles->SetColor(colors);
}

void ParticlesManager::SpawnCoin(int amount, float posX, float posY) {
    const engine::GameObject* original = coin_particle.get();
    if (!original) return;
    engine::GameObject* coin = Place(gameObject(), *original, posX, posY, particles_trashcan.get());
    if (!coin) return;
    if (auto* c = coin->GetComponent<CoinParticles>()) c->CoinsReward = amount;
}

}  // namespace game
