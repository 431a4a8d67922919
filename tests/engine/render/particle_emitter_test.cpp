// CPU particle bursts: bounded, deterministic, drawn by pooled child sprites, gone after their
// lifetime.
#include "engine/render/particle_emitter.h"

#include <cmath>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "tests/engine/core/engine_fixture.h"

namespace engine {
namespace {

using testing::EngineTest;

// Bursts are run through whole engine frames, and the emitter's live count is compared with the
// child sprites that are switched on. Emitter() sets burstCount once the component exists, and the
// tests set lifetime, gravity and colour after that. This works because the burst is thrown in the
// first Frames() call, so settings must be written before it. ShownSprites() counts from the scene
// rather than from the emitter, so a sprite left on after its particle ended shows up as a
// mismatch.
class ParticleEmitterTest : public EngineTest {
protected:
    ParticleEmitter& Emitter(int count) {
        ParticleEmitter& e = scene().CreateObject("Burst").AddComponent<ParticleEmitter>();
        e.burstCount = count;
        return e;
    }
    // Counts active children only: finished particles leave their pooled objects behind, so
    // childCount() would be too high.
    static int ShownSprites(const ParticleEmitter& e) {
        int n = 0;
        for (GameObject* c : e.gameObject().transform().children())
            if (c->activeSelf() && c->GetComponent<SpriteRenderer>()) ++n;
        return n;
    }
};

TEST_F(ParticleEmitterTest, BurstsOnItsFirstTickAndIsBounded) {
    ParticleEmitter& small = Emitter(12);
    ParticleEmitter& huge = Emitter(100000);
    ParticleEmitter& none = Emitter(-5);
    Frames(1);
    EXPECT_EQ(small.aliveCount(), 12);
    EXPECT_EQ(ShownSprites(small), 12);
    EXPECT_EQ(huge.aliveCount(), ParticleEmitter::kMaxParticles);
    EXPECT_EQ(huge.gameObject().transform().childCount(), static_cast<size_t>(ParticleEmitter::kMaxParticles));
    EXPECT_EQ(none.aliveCount(), 0);
    // The pool is already full here, so a further Emit must add nothing.
    huge.Emit(10);
    EXPECT_EQ(huge.aliveCount(), ParticleEmitter::kMaxParticles);
}

TEST_F(ParticleEmitterTest, ParticlesFadeFallAndEndAfterTheirLifetime) {
    ParticleEmitter& e = Emitter(20);
    e.lifetime = 0.5f;
    e.gravity = 10;
    e.startColor = {1, 0.5f, 0.25f, 1};
    Frames(1);
    // Velocities are copied because particles() shows the current state. Comparing by index later
    // is valid only while no particle has ended, which the ASSERT on 20 secures.
    std::vector<float> startVy;
    for (const auto& p : e.particles()) startVy.push_back(p.velocity.y);
    Frames(10);
    ASSERT_EQ(e.aliveCount(), 20);
    for (size_t i = 0; i < e.particles().size(); ++i) EXPECT_LT(e.particles()[i].velocity.y, startVy[i]);
    const auto* dot = e.gameObject().transform().GetChild(0)->GetComponent<SpriteRenderer>();
    // Red and green are compared exactly because fading may change only alpha.
    EXPECT_EQ(dot->color.r, 1);
    EXPECT_EQ(dot->color.g, 0.5f);
    EXPECT_LT(dot->color.a, 1);
    EXPECT_GT(dot->color.a, 0);
    Frames(20);
    EXPECT_EQ(e.aliveCount(), 0);
    EXPECT_EQ(ShownSprites(e), 0);
}

// A burst's pooled sprites outlive its particles; only the live ones may show, wherever they sit in
// the pool and however the count shrank or grew since the last frame.
TEST_F(ParticleEmitterTest, OnlyLiveParticlesShowAsTheirCountShrinksAndGrows) {
    ParticleEmitter& e = Emitter(20);
    e.lifetime = 0.5f;
    Frames(15);
    e.Emit(5);  // the first twenty end together, these five later
    Frames(1);
    EXPECT_EQ(ShownSprites(e), 25);
    Frames(16);
    ASSERT_EQ(e.aliveCount(), 5);
    EXPECT_EQ(ShownSprites(e), 5);
    Frames(20);
    ASSERT_EQ(e.aliveCount(), 0);
    EXPECT_EQ(ShownSprites(e), 0);
    e.Emit(3);  // a finished pool in use again
    Frames(1);
    EXPECT_EQ(ShownSprites(e), 3);
    EXPECT_GT(e.particles()[0].age, 0) << "the finished burst ticks again";
    for (size_t i = 0; i < 3; ++i) {
        const GameObject* dot = e.gameObject().transform().GetChild(i);
        EXPECT_TRUE(dot->activeSelf());
        EXPECT_EQ(dot->transform().localPosition.xy(), e.particles()[i].position);
    }
}

TEST_F(ParticleEmitterTest, ACopyOfALiveBurstShowsAndEndsItsOwnParticles) {
    ParticleEmitter& e = Emitter(12);
    e.lifetime = 0.5f;
    Frames(5);
    GameObject& copyObject = scene().Instantiate(e.gameObject());
    auto* copy = copyObject.GetComponent<ParticleEmitter>();
    ASSERT_NE(copy, nullptr);
    Frames(1);  // the copy's first tick throws a burst of its own on top
    // Compared with the copy's own count, not a fixed number, since copied particles may be alive
    // beside the new burst.
    EXPECT_EQ(ShownSprites(*copy), copy->aliveCount());
    Frames(40);
    EXPECT_EQ(copy->aliveCount(), 0);
    EXPECT_EQ(ShownSprites(*copy), 0);
    EXPECT_EQ(ShownSprites(e), 0);
}

// The pool's sprites are children that anything may remove or take elsewhere mid-burst: a removed
// one is let go of (whatever comes to live where it was is left alone), a moved one is still
// driven, and the rest go on as before.
TEST_F(ParticleEmitterTest, ARemovedOrMovedParticleSpriteIsLetGoOfOrFollowed) {
    ParticleEmitter& e = Emitter(6);
    e.startColor = {1, 0, 0, 1};
    Frames(1);
    Transform& burst = e.gameObject().transform();
    GameObject* gone = burst.GetChild(1);
    GameObject* moved = burst.GetChild(2);
    GameObject* kept = burst.GetChild(3);
    moved->transform().SetParent(&scene().CreateObject("Elsewhere"), false);
    scene().Destroy(*gone);
    Frames(1);  // removed at the end of this frame
    // Made just after, the new sprite is likely to take the removed one's memory.
    GameObject& bystander = scene().CreateObject("Bystander");
    auto& r = bystander.AddComponent<SpriteRenderer>();
    r.color = {0, 0, 1, 1};
    bystander.transform().localPosition = {7, 7, 0};
    Frames(3);
    EXPECT_EQ(r.color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(bystander.transform().localPosition, (Vec3{7, 7, 0}));
    ASSERT_EQ(e.aliveCount(), 6);
    EXPECT_EQ(moved->transform().localPosition.xy(), e.particles()[2].position);
    EXPECT_EQ(kept->transform().localPosition.xy(), e.particles()[3].position);
    EXPECT_LT(kept->GetComponent<SpriteRenderer>()->color.a, 1);
}

// A burst thrown once shows exactly what an ordinary one shows while its particles live, then
// gives its pool back (the sprites still under it; one taken elsewhere stays where it went),
// ticks no more, and throws nothing when asked again.
TEST_F(ParticleEmitterTest, AThrowOnceBurstShowsTheSameThenGivesItsPoolBack) {
    ParticleEmitter& plain = Emitter(10);
    ParticleEmitter& once = Emitter(10);
    once.throwOnce = true;
    plain.lifetime = once.lifetime = 0.5f;
    plain.emitOnStart = once.emitOnStart = false;
    Frames(1);
    Random::Seed(5);
    plain.Emit(10);
    Random::Seed(5);
    once.Emit(10);
    Frames(1);
    GameObject* taken = once.gameObject().transform().GetChild(9);
    GameObject& elsewhere = scene().CreateObject("Elsewhere");
    taken->transform().SetParent(&elsewhere, false);
    int frames = 1;
    for (; plain.aliveCount() > 0 && frames < 60; ++frames) {  // half a second of particles
        ASSERT_EQ(once.aliveCount(), plain.aliveCount()) << "frame " << frames;
        for (size_t i = 0; i < 9; ++i) {
            const GameObject* a = plain.gameObject().transform().GetChild(i);
            const GameObject* b = once.gameObject().transform().GetChild(i);
            ASSERT_NE(b, nullptr) << "frame " << frames;
            EXPECT_EQ(a->activeSelf(), b->activeSelf());
            EXPECT_EQ(a->transform().localPosition, b->transform().localPosition);
            EXPECT_EQ(a->GetComponent<SpriteRenderer>()->color, b->GetComponent<SpriteRenderer>()->color);
        }
        Frames(1);
    }
    // Gone at the end of the frame that spent it: every sprite it held was hidden by then.
    EXPECT_EQ(once.aliveCount(), 0);
    EXPECT_EQ(once.gameObject().transform().childCount(), 0u);
    EXPECT_EQ(plain.gameObject().transform().childCount(), 10u);
    EXPECT_EQ(taken->transform().parent(), &elsewhere);
    EXPECT_FALSE(taken->activeSelf());
    EXPECT_TRUE(once.updatesEnded());
    once.Emit(4);
    Frames(1);
    EXPECT_EQ(once.aliveCount(), 0);
    EXPECT_EQ(once.gameObject().transform().childCount(), 0u);
}

TEST_F(ParticleEmitterTest, TheSameSeedGivesTheSameBurst) {
    auto run = [&] {
        Random::Seed(99);
        ParticleEmitter& e = Emitter(8);
        Frames(5);
        std::vector<Vec2> out;
        // Positions are copied out before the object is destroyed, as the emitter reference must
        // not be used afterwards.
        for (const auto& p : e.particles()) out.push_back(p.position);
        scene().Destroy(e.gameObject());
        return out;
    };
    const auto a = run();
    const auto b = run();
    EXPECT_EQ(a, b);
    // Two empty results would also be equal, so the size is checked too.
    EXPECT_EQ(a.size(), 8u);
}

TEST_F(ParticleEmitterTest, ZeroOrNaNLifetimeEndsParticlesAtOnce) {
    ParticleEmitter& zero = Emitter(5);
    zero.lifetime = 0;
    ParticleEmitter& nan = Emitter(5);
    // Every ordered comparison with NaN is false, so a plain age >= lifetime check would keep
    // these particles forever.
    nan.lifetime = std::nanf("");
    Frames(1);
    EXPECT_EQ(zero.aliveCount(), 0);
    EXPECT_EQ(nan.aliveCount(), 0);
}

TEST_F(ParticleEmitterTest, PausedTimeHoldsTheParticles) {
    ParticleEmitter& e = Emitter(4);
    Frames(1);
    // Time stops only after the first frame, when the burst already exists.
    Time::SetTimeScale(0);
    const auto before = e.particles()[0].position;
    Frames(100);
    EXPECT_EQ(e.particles()[0].position, before);
    Time::SetTimeScale(1);
}

}  // namespace
}  // namespace engine
