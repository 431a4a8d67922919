#pragma once
// A small burst of CPU particles: on its first tick it throws `burstCount` particles outwards
// from its object, each flying for `lifetime` seconds of game time under `gravity` and fading
// out. Each particle is drawn by a pooled child sprite, so the burst batches with every other
// sprite and needs nothing from the backend. Bounded (kMaxParticles) and deterministic: every
// random draw goes through engine::Random.
#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteRenderer;

class ParticleEmitter : public BehaviourOf<ParticleEmitter> {
public:
    static constexpr int kMaxParticles = 64;

    struct Particle {
        Vec2 position;  // in the emitter object's own space
        Vec2 velocity;  // units per second
        float age = 0;  // seconds
    };

    Color startColor;       // every particle's colour; alpha fades to 0 over its life
    int burstCount = 16;    // emitted on the first tick
    float lifetime = 1;     // seconds of game time
    float speed = 2;        // world units per second; each particle draws between half and all of it
    float gravity = 0;      // world units per second squared, pulling down
    float size = 0.12f;     // world units across
    Sprite sprite;          // empty: a plain square of the start colour
    float sortingOffset = 0;  // handed to the particles' sprites (negative draws them nearer)
    bool emitOnStart = true;
    // A burst thrown once and never again (a dying unit's): once it has thrown and its particles
    // are spent it gives its pooled sprites back to the scene and its ticks end, so the effect
    // it belongs to holds no more than the emitter for the rest of its life. Emit then throws
    // nothing.
    bool throwOnce = false;

    void Start() override;
    void Update() override;

    // Throws `count` more particles (never more than kMaxParticles alive at once).
    void Emit(int count);
    int aliveCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

private:
    void GrowPool(size_t needed);
    void Draw();
    void GiveBackPool();

    std::vector<Particle> particles_;
    std::vector<Ref<SpriteRenderer>> pool_;  // children "Particle", one per live particle slot
    // pool_'s renderers and their objects as pointers, for Draw: a few hundred emitters move
    // thousands of particles every frame of a crowded battle, and asking the registry for each
    // costs more than moving it. Taken again whenever an object has left the emitter's tree
    // (treeVersion) or the pool changed: until then every child the refs named is alive and is
    // what they name. A copy of the emitter starts without them (its refs name its own children).
    // Beside them, how many of the first slots Draw last left shown: those need no look at their
    // active flag (a line of their object Draw would not read otherwise) while they stay in use.
    class PoolPointers {
    public:
        struct Slot {
            SpriteRenderer* renderer;
            GameObject* object;
        };
        PoolPointers() = default;
        PoolPointers(const PoolPointers&) {}
        PoolPointers& operator=(const PoolPointers&) {
            Forget();
            return *this;
        }
        void Forget() { taken_ = false; }
        const std::vector<Slot>& Of(const std::vector<Ref<SpriteRenderer>>& pool, const GameObject& owner);
        size_t shownBefore = 0;  // slots below it were set shown by the last Draw

    private:
        std::vector<Slot> slots_;
        uint32_t treeVersion_ = 0;
        bool taken_ = false;
    };
    PoolPointers poolPointers_;
    // Slots from this one on were hidden by the last Draw. A burst's effect outlives its
    // particles by seconds, and a crowded battle holds a few hundred such emitters: their
    // finished pools are not walked again every frame.
    size_t shownSlots_ = 0;
};

}  // namespace engine
