// The effect behaviours on the shipped templates: their first-tick set-up, their sounds under
// the sound grants, and their end on the clip's "Death" event.
#include <string>
#include <vector>

#include "content/effects/effect_templates.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "game/presentation/audio_manager.h"
#include "game/presentation/effects/blood_particle.h"
#include "game/presentation/effects/new_death_particles.h"
#include "game/presentation/effects/poison_particle.h"
#include "game/presentation/effects/shell_block_particle.h"
#include "game/presentation/particles_manager.h"
#include "tests/game/presentation/services_fixture.h"

namespace game {
namespace {

// The fixture puts an AudioManager, a ParticlesManager and the shipped effect templates in one
// scene, and its tests drive them through effect codes. Spawn passes a code to the manager, which
// adds the new effect under the trashcan. The effect makes its random draws and asks for its sound
// on its first tick. A test therefore seeds or scripts the draws, spawns, runs a frame and only
// then reads the result.
class EffectsTest : public testing::ServicesTest {
protected:
    // `templates` is built by its member initialiser before this body runs, so the wiring can use
    // it. The trashcan has to exist by then too, since it is passed along as the parent of spawned
    // effects.
    EffectsTest() {
        engine::GameObject& audio = scene().CreateObject("Audio");
        audio.AddComponent<engine::AudioSource>();
        sound = &audio.AddComponent<AudioManager>();
        trashcan = &scene().CreateObject("Particles Trashcan");
        manager = &scene().CreateObject("Particles").AddComponent<ParticlesManager>();
        content::WireParticlesManager(*manager, templates, trashcan);
    }
    // The new effect is found as the last child of the trashcan, so this works only for codes that
    // put their object there at once. Older effects still playing do not matter, as they come
    // earlier in the list.
    engine::GameObject& Spawn(const char* code) {
        manager->SpawnParticles(code, 0, 0);
        return *trashcan->transform().children().back();
    }
    // The visible picture sits on the first child, not on the effect's root, where the Animator
    // is. Both lookups are dereferenced unchecked, so the effect needs a first child with a
    // SpriteRenderer.
    static engine::SpriteRenderer& Picture(engine::GameObject& effect) {
        return *effect.transform().GetChild(0)->GetComponent<engine::SpriteRenderer>();
    }

    content::EffectTemplates templates = content::BuildEffectTemplates();
    // These three point at objects the scene owns. Once a test destroys the sound object, `sound`
    // must not be used again.
    AudioManager* sound = nullptr;
    engine::GameObject* trashcan = nullptr;
    ParticlesManager* manager = nullptr;
};

TEST_F(EffectsTest, BloodTintIsAShadeOfRedWithEqualGreenAndBlue) {
    for (int seed = 1; seed <= 40; ++seed) {
        engine::Random::Seed(static_cast<uint64_t>(seed));
        engine::GameObject& blood = Spawn("Blood");
        Frames(1);
        const engine::Color c = Picture(blood).color;
        // Adding 0.5 before the cut rounds to the nearest byte; otherwise a stored 239/255 could
        // come back as 238.
        const int red = static_cast<int>(c.r * 255 + 0.5f), green = static_cast<int>(c.g * 255 + 0.5f);
        EXPECT_GE(red, 200);
        // The upper limits are exclusive: the highest red is 239 and the highest green 74, the
        // values the next test scripts.
        EXPECT_LT(red, 240);
        EXPECT_EQ(c.g, c.b) << "seed " << seed;
        EXPECT_LT(green, 75);
        const engine::Vec2 scale = blood.transform().localScale;
        EXPECT_EQ(scale.x, scale.y);
        EXPECT_GE(scale.x, 4.8f);
        EXPECT_LE(scale.x, 6.1f);
        const int variant = blood.GetComponent<engine::Animator>()->GetInteger("value");
        EXPECT_TRUE(variant == 1 || variant == 2) << variant;
    }
}

TEST_F(EffectsTest, BloodDrawsScaleVariantRedThenGreenBlueAndPlaysThatVariant) {
    // Floats and ints are scripted separately, so order counts only within each kind. The float is
    // the scale; the ints are variant 2, red 239 and a single 74 that serves both green and blue.
    engine::Random::ScriptFloats({6.1f});
    engine::Random::ScriptInts({2, 239, 74});
    engine::GameObject& blood = Spawn("Blood");
    Frames(1);
    EXPECT_EQ(blood.transform().localScale, (engine::Vec2{6.1f, 6.1f}));
    EXPECT_EQ(Picture(blood).color, engine::Color::FromBytes(239, 74, 74, 255));
    EXPECT_EQ(blood.GetComponent<engine::Animator>()->currentStateName(), "Variant 2");
}

TEST_F(EffectsTest, PoisonTakesTheDrawnPictureAndToleratesAShortList) {
    // The index is zero-based, so 6 is the last of the seven pictures.
    engine::Random::ScriptInts({6});
    engine::GameObject& poison = Spawn("Poison");
    Frames(1);
    // This is a copy because the component's own list is cut to two below, while sprites[6] is
    // still needed for comparison.
    const std::vector<engine::Sprite> sprites = poison.GetComponent<PoisonParticle>()->sprites;
    ASSERT_EQ(sprites.size(), 7u);
    EXPECT_EQ(Picture(poison).sprite, sprites[6]);
    // Two neighbouring pictures must differ, or the check above would also pass for a list of
    // identical ones.
    EXPECT_NE(sprites[5], sprites[6]);

    // A template with only two pictures keeps its own picture when the draw is past the list.
    poison.GetComponent<PoisonParticle>()->sprites.resize(2);
    engine::GameObject& copy = scene().Instantiate(poison);
    // Scripting after the clone is still in time, because the draw waits for the first tick. Index
    // 5 is past the two remaining pictures, so the clone keeps sprites[6], which it was copied
    // with.
    engine::Random::ScriptInts({5});
    Frames(1);
    EXPECT_EQ(Picture(copy).sprite, sprites[6]);
}

TEST_F(EffectsTest, ShellHitPicksOneOfFourClips) {
    for (int v = 1; v <= 4; ++v) {
        engine::Random::ScriptInts({v});
        engine::GameObject& hit = Spawn("Shell Hit");
        Frames(1);
        EXPECT_EQ(hit.GetComponent<engine::Animator>()->currentStateName(), "Variant " + std::to_string(v));
    }
}

TEST_F(EffectsTest, AnEleventhImpactInAWindowIsShownWithoutSound) {
    // All eleven are spawned before a frame runs, so they make their first tick, and ask for their
    // sound, in the same frame.
    for (int i = 0; i < 11; ++i) Spawn("Shell Hit");
    Frames(1);
    EXPECT_EQ(trashcan->transform().childCount(), 11u);
    EXPECT_EQ(Played("shell_hit"), 10);
    // The count stops at the ten granted sounds; the refused eleventh request does not raise it.
    EXPECT_EQ(sound->current_value, 10);
}

// The code and the clip name are listed side by side because one does not follow from the other:
// "Critical" plays "critical_hit".
struct SoundingCase {
    const char* code;
    const char* clip;
};

class SoundingEffectTest : public EffectsTest, public ::testing::WithParamInterface<SoundingCase> {};

// The first half shows that the clip does play when granted, so an unchanged count in the second
// half means a refusal and not a missing sound.
TEST_P(SoundingEffectTest, PlaysItsSoundOnlyWhenGranted) {
    Spawn(GetParam().code);
    Frames(1);
    EXPECT_EQ(Played(GetParam().clip), 1);
    // The first effect has taken one of the ten grants, so ten more requests are sure to use up
    // the other nine.
    for (int i = 0; i < 10; ++i) sound->PlayValueSound();  // the window is full now
    manager->SpawnParticles(GetParam().code, 0, 0);
    Frames(1);
    EXPECT_EQ(Played(GetParam().clip), 1);
}

INSTANTIATE_TEST_SUITE_P(Effects, SoundingEffectTest,
                         ::testing::Values(SoundingCase{"Shell Hit", "shell_hit"},
                                           SoundingCase{"Shell Block", "shell_block"},
                                           SoundingCase{"Critical", "critical_hit"},
                                           SoundingCase{"Execution", "execution"}));

TEST_F(EffectsTest, NoSoundManagerLeavesEffectsSilentButShown) {
    scene().Destroy(sound->gameObject());
    // Destruction is carried out by the end of a frame, so one has to pass before the effect looks
    // for a sound manager.
    Frames(1);
    // A Ref turns false when its object is gone, so it can be tested where a plain reference would
    // dangle.
    engine::Ref<engine::GameObject> hit = Spawn("Shell Hit");
    Frames(1);
    EXPECT_TRUE(hit);
    EXPECT_EQ(Played("shell_hit"), 0);
}

// Every coded effect ends itself through its clip's "Death" event.
struct EndCase {
    const char* code;
    int aliveAfter;  // frames after which it still shows
    int goneAfter;   // frames after which it is gone
};

class EffectEndTest : public EffectsTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EffectEndTest, RemovesItselfWhenItsClipEnds) {
    const EndCase& k = GetParam();
    engine::Ref<engine::GameObject> effect = Spawn(k.code);
    Frames(k.aliveAfter);
    EXPECT_TRUE(effect);
    // Both counts start at the spawn, so only the difference is run here: for "Blood", 20 frames
    // and then 20 more make 40.
    Frames(k.goneAfter - k.aliveAfter);
    EXPECT_FALSE(effect);
}

INSTANTIATE_TEST_SUITE_P(Codes, EffectEndTest,
                         ::testing::Values(EndCase{"Blood", 20, 40}, EndCase{"Poison", 20, 40},
                                           EndCase{"Shell Hit", 10, 30}, EndCase{"Critical", 20, 40},
                                           EndCase{"Execution", 25, 45}, EndCase{"Death", 25, 45},
                                           // the block flash lingers half a second after its clip
                                           EndCase{"Shell Block", 40, 60}));

class DeathEventTest : public EffectsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DeathEventTest, DeathEventRemovesTheEffectAtTheEndOfTheFrame) {
    engine::Ref<engine::GameObject> effect = Spawn(GetParam());
    Frames(1);
    // The event is sent by hand after one frame, long before the clip would send its own, so the
    // removal must come from this call.
    effect->SendMessage("Death");
    EXPECT_TRUE(effect);
    Frames(1);
    EXPECT_FALSE(effect);
}

// "Shell Block" is left out because it outlives its event by half a second; the next test covers
// it.
INSTANTIATE_TEST_SUITE_P(Codes, DeathEventTest,
                         ::testing::Values("Blood", "Poison", "Shell Hit", "Critical", "Execution", "Death"));

TEST_F(EffectsTest, BlockEffectGoesHalfASecondAfterItsDeathEventAndOnlyOnce) {
    engine::Ref<engine::GameObject> block = Spawn("Shell Block");
    Frames(1);
    block->SendMessage("Death");
    Frames(20);
    block->SendMessage("Death");  // a second end does not push the removal back
    Frames(9);                    // 0.483 s after the first
    EXPECT_TRUE(block);
    // This reaches frame 31 after the first event, just past the 30 that make half a second. Had
    // the second event restarted the wait, the block would stay until about frame 50.
    Frames(2);
    EXPECT_FALSE(block);
}

TEST_F(EffectsTest, OtherMessagesDoNotEndAnEffect) {
    engine::Ref<engine::GameObject> blood = Spawn("Blood");
    Frames(1);
    // Message names are case-sensitive, so "death" is not the ending event. One frame is enough to
    // tell, since a real "Death" removes the effect within it.
    blood->SendMessage("death");
    blood->SendMessage("StartAttack");
    Frames(1);
    EXPECT_TRUE(blood);
}

TEST_F(EffectsTest, DeathBurstEmittersThrowParticlesOfTheirColour) {
    // The nine numbers are three red, green, blue triples, one for each emitter, so emitter j has
    // only channel j at full. The burst is looked up by name instead of through Spawn.
    manager->DeathParticles(1, {1, 0, 0, 0, 1, 0, 0, 0, 1}, 0, 0);
    engine::GameObject* burst = scene().Find("Big Death Particles");
    ASSERT_NE(burst, nullptr);
    Frames(1);
    const auto& ps = burst->GetComponent<NewDeathParticles>()->ps;
    for (size_t j = 0; j < ps.size(); ++j) {
        EXPECT_GT(ps[j]->aliveCount(), 0);
        // The dot is the renderer on the emitter's first child, and it has to carry exactly the
        // triple given to that emitter.
        auto* dot = ps[j]->gameObject().transform().GetChild(0)->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(dot, nullptr);
        EXPECT_EQ(dot->color.r, j == 0 ? 1.0f : 0.0f);
        EXPECT_EQ(dot->color.g, j == 1 ? 1.0f : 0.0f);
        EXPECT_EQ(dot->color.b, j == 2 ? 1.0f : 0.0f);
    }
}

}  // namespace
}  // namespace game
