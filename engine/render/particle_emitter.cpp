#include "engine/render/particle_emitter.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/instance_arena.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprite_store.h"
#include "engine/time/time.h"

namespace engine {

void ParticleEmitter::Start() {
    if (emitOnStart) Emit(burstCount);
}

void ParticleEmitter::Emit(int count) {
    if (throwOnce && updatesEnded()) return;  // spent, its pool given back
    const int room = kMaxParticles - aliveCount();
    count = std::clamp(count, 0, room);
    for (int i = 0; i < count; ++i) {
        const float angle = Random::Range(0.0f, 360.0f);
        const float s = speed * Random::Range(0.5f, 1.0f);
        particles_.push_back({Vec2{}, Rotate(Vec2{s, 0}, angle), 0});
    }
    GrowPool(particles_.size());
    Draw();
    if (!particles_.empty()) ResumeUpdates();
}

void ParticleEmitter::Update() {
    const float dt = Time::deltaTime();
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        // Written so that a NaN lifetime ends the particle instead of keeping it for ever.
        if (!(p.age < lifetime)) {
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity.y -= gravity * dt;
        p.position = p.position + p.velocity * dt;
        ++i;
    }
    Draw();
    // Finished: until the next Emit a tick would change nothing (Draw has nothing to show or
    // hide), and a crowded battle holds a few thousand finished bursts.
    if (particles_.empty() && shownSlots_ == 0) {
        if (throwOnce && !pool_.empty())  // thrown, and spent
            GiveBackPool();
        else
            SuspendUpdates();
    }
}

// Every pooled sprite is hidden by now; those still under the emitter go at the end of this
// frame, as removed objects do. One that was taken elsewhere is only let go of.
void ParticleEmitter::GiveBackPool() {
    if (Scene* scene = gameObject().scene())
        for (const Ref<SpriteRenderer>& r : pool_)
            if (SpriteRenderer* renderer = r.get(); renderer && renderer->transform().parent() == &gameObject())
                scene->Destroy(renderer->gameObject());
    pool_.clear();
    poolPointers_.Forget();
    EndUpdates();
}

void ParticleEmitter::GrowPool(size_t needed) {
    // A copy of a live emitter arrives with refs to its own copied children; drop any that went.
    std::erase_if(pool_, [](const Ref<SpriteRenderer>& r) { return !r; });
    shownSlots_ = pool_.size();  // the slots may have moved: every one is set again
    poolPointers_.Forget();
    if (gameObject().isTemplate()) return;
    if (pool_.size() >= needed) return;
    const Sprite& look = sprite.valid() ? sprite : Sprites::White();
    // The new particles' objects and sprites one after another in one block, in the order the
    // frame reads them: from the general heap they would land wherever blocks of their sizes
    // were freed last, a burst's dozens of particles scattered over as many pages.
    static size_t bytesPerParticle = 0;  // as the first pool grown measured them
    const size_t before = pool_.size();
    InstanceArena::Scope block(bytesPerParticle * (needed - before));
    while (pool_.size() < needed) {
        GameObject& child = gameObject().AddChild("Particle");
        auto& renderer = child.AddComponent<SpriteRenderer>(look);
        renderer.sortingOffset = sortingOffset;
        pool_.emplace_back(renderer);
    }
    if (bytesPerParticle == 0) bytesPerParticle = block.measured() / (pool_.size() - before);
}

const std::vector<ParticleEmitter::PoolPointers::Slot>& ParticleEmitter::PoolPointers::Of(
    const std::vector<Ref<SpriteRenderer>>& pool, const GameObject& owner) {
    if (taken_ && treeVersion_ == owner.treeVersion() && slots_.size() == pool.size()) return slots_;
    slots_.clear();
    for (const Ref<SpriteRenderer>& r : pool) {
        SpriteRenderer* renderer = r.get();
        slots_.push_back({renderer, renderer ? &renderer->gameObject() : nullptr});
    }
    treeVersion_ = owner.treeVersion();
    taken_ = true;
    shownBefore = 0;  // whatever they are now, every slot is looked at again
    return slots_;
}

void ParticleEmitter::Draw() {
    // A finished burst (most of an effect's life) has nothing to show or to hide.
    if (particles_.empty() && shownSlots_ == 0) return;
    const Sprite& look = sprite.valid() ? sprite : Sprites::White();
    const Vec2 extent = look.worldSize();
    const Vec2 scale{extent.x > 0 ? size / extent.x : size, extent.y > 0 ? size / extent.y : size};
    const std::vector<PoolPointers::Slot>& pool = poolPointers_.Of(pool_, gameObject());
    const size_t slots = std::min(pool.size(), std::max(particles_.size(), shownSlots_));
    const size_t shownBefore = poolPointers_.shownBefore;
    for (size_t i = 0; i < slots; ++i) {
        SpriteRenderer* r = pool[i].renderer;
        if (!r) continue;
        GameObject& o = *pool[i].object;
        const bool used = i < particles_.size();
        if ((!used || i >= shownBefore) && o.activeSelf() != used) o.SetActive(used);
        if (!used) continue;
        const Particle& p = particles_[i];
        o.transform().localPosition = Vec3{p.position, 0};
        o.transform().localScale = scale;
        Color c = startColor;
        const float left = lifetime > 0 ? 1.0f - p.age / lifetime : 0.0f;
        c.a *= std::clamp(left, 0.0f, 1.0f);
        r->color = c;
    }
    shownSlots_ = std::min(particles_.size(), pool_.size());
    poolPointers_.shownBefore = std::min(particles_.size(), pool.size());
}

}  // namespace engine
