// The effect spawner: particle codes select templates with a cache of the last code, death bursts
// by size and colour, coins with their caption and short rise.
#include "game/presentation/particles_manager.h"

#include <string>
#include <vector>

#include "content/effects/effect_templates.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/particle_emitter.h"
#include "game/presentation/effects/coin_particles.h"
#include "game/presentation/effects/new_death_particles.h"
#include "tests/game/presentation/services_fixture.h"

namespace game {
namespace {

// Drives a ParticlesManager wired with the built effect templates and checks the objects it
// creates in the scene. Effects and coins are expected under the container object, where Spawned()
// reads their names, while death bursts are looked up by name at the top level. Tables of codes
// and sizes feed the two parameterised suites. The lifetime tests advance the scene with Frames
// and hold the object through a Ref, which turns false once that object is gone.
class ParticlesManagerTest : public testing::ServicesTest {
protected:
    // The member initialisers run before this body, so the templates are already built when they
    // are wired in. The container has to be created before the wiring call, which takes its
    // pointer.
    ParticlesManagerTest() {
        trashcan = &scene().CreateObject("Particles Trashcan");
        manager = &scene().CreateObject("Particles").AddComponent<ParticlesManager>();
        content::WireParticlesManager(*manager, templates, trashcan);
    }
    // The names of the effects under the container, oldest first.
    std::vector<std::string> Spawned() const {
        std::vector<std::string> names;
        for (engine::GameObject* c : trashcan->transform().children()) names.push_back(c->name());
        return names;
    }

    content::EffectTemplates templates = content::BuildEffectTemplates();
    engine::GameObject* trashcan = nullptr;
    ParticlesManager* manager = nullptr;
};

// The test runs no frame, so the manager has to publish itself as the component is added in the
// fixture's constructor.
TEST_F(ParticlesManagerTest, PublishesItselfOnCreation) { EXPECT_EQ(ParticlesManager::instance.get(), manager); }

struct CodeRun {
    // Becomes the test's name in the suite, so it must be unique and hold only letters and digits.
    const char* name;
    // Sent in order to one manager, so the remembered code carries over within a row but not
    // between rows.
    std::vector<const char*> codes;
    std::vector<std::string> expected;  // effects created, in order
};

// An unknown code falls back on the last known one, and creates nothing if there was none. In the
// row Fire, Death, Fire the first Fire gives nothing, Death gives a Smoke Explosion and the second
// Fire repeats it, so two effects are expected from three calls.
const CodeRun kCodeRuns[] = {
    {"EveryCodeHasItsTemplate",
     {"Shell Hit", "Shell Block", "Blood", "Poison", "Critical", "Execution", "Death"},
     {"Shell Hit", "Shell Block", "Blood Particle", "Poison Particle", "Critical Hit", "Execution", "Smoke Explosion"}},
    {"BloodTwice", {"Blood", "Blood"}, {"Blood Particle", "Blood Particle"}},
    {"PoisonThenBloodSelectsAnew", {"Poison", "Blood"}, {"Poison Particle", "Blood Particle"}},
    {"UnknownCodeRepeatsTheLastEffect", {"Poison", "Fire"}, {"Poison Particle", "Poison Particle"}},
    {"UnknownCodeRepeatsAfterARunOfIt", {"Critical", "Fire", "Fire", "Ice"}, {"Critical Hit", "Critical Hit", "Critical Hit", "Critical Hit"}},
    {"NothingBeforeAnyKnownCode", {"Fire", "", "Fire"}, {}},
    {"UnknownFirstThenKnown", {"Fire", "Death", "Fire"}, {"Smoke Explosion", "Smoke Explosion"}},
    {"CodesAreCaseSensitive", {"blood", "Blood ", "BLOOD"}, {}},
};

// The fixture already derives from the gtest Test class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ParticleCodeTest : public ParticlesManagerTest, public ::testing::WithParamInterface<CodeRun> {};

TEST_P(ParticleCodeTest, SelectsTemplatesByCode) {
    for (const char* code : GetParam().codes) manager->SpawnParticles(code, 0, 0);
    EXPECT_EQ(Spawned(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Runs, ParticleCodeTest, ::testing::ValuesIn(kCodeRuns),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticlesManagerTest, ARepeatedCodeUsesTheCachedTemplateWithoutALookup) {
    manager->SpawnParticles("Blood", 0, 0);
    // Rewiring the field does not matter to a repeat: the cache answers it.
    manager->blood_particle = templates.poison_particle;
    manager->SpawnParticles("Blood", 0, 0);
    // Poison takes Blood's place in the cache. Without this step the next Blood would still be a
    // repeat and the rewired field would never be read.
    manager->SpawnParticles("Poison", 0, 0);
    manager->SpawnParticles("Blood", 0, 0);  // a new code: looked up again, now the rewired field
    EXPECT_EQ(Spawned(), (std::vector<std::string>{"Blood Particle", "Blood Particle", "Poison Particle",
                                                   "Poison Particle"}));
    // The cache goes by code and not by template: the last effect was a poison one, yet the
    // remembered code is Blood.
    EXPECT_EQ(manager->prev_code, ParticleCode::kBlood);
}

TEST_F(ParticlesManagerTest, EffectsSitAtTheWorldPointUnrotatedUnderTheContainer) {
    // The container is moved and turned so that world and local placement differ. An effect that
    // merely took over its parent's frame would read z 2 and rotation 30 instead of 0 and 0.
    trashcan->transform().localPosition = {1, -1, 2};
    trashcan->transform().localRotation = 30;
    manager->SpawnParticles("Shell Hit", 3, 4);
    ASSERT_EQ(trashcan->transform().childCount(), 1u);
    const engine::Transform& t = trashcan->transform().GetChild(0)->transform();
    EXPECT_NEAR(t.position().x, 3, 1e-4);
    EXPECT_NEAR(t.position().y, 4, 1e-4);
    EXPECT_NEAR(t.position().z, 0, 1e-4);
    EXPECT_NEAR(t.rotation(), 0, 1e-3);
}

TEST_F(ParticlesManagerTest, WithoutAContainerEffectsGoToTheTopLevel) {
    // The container is optional: with the field null the effect must still be created.
    manager->particles_trashcan = nullptr;
    manager->SpawnParticles("Blood", 1, 1);
    EXPECT_NE(scene().Find("Blood Particle"), nullptr);
}

struct BurstCase {
    int size;
    const char* expected;
};

class DeathBurstTest : public ParticlesManagerTest, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(DeathBurstTest, SizeZeroIsTheOrdinaryBurstAnyOtherTheBigOne) {
    // Three colour triples, one for each emitter, with nine different values so that a swapped
    // channel or emitter shows. Emitter 1, for example, must get 0.4, 0.5, 0.6 with alpha 1.
    const std::array<float, 9> colors{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f};
    manager->DeathParticles(GetParam().size, colors, 2, -1);
    engine::GameObject* burst = scene().Find(GetParam().expected);
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->transform().parent(), nullptr) << "bursts live at the top level";
    EXPECT_EQ(burst->transform().position(), (engine::Vec3{2, -1, 0}));
    EXPECT_EQ(trashcan->transform().childCount(), 0u);
    auto* particles = burst->GetComponent<NewDeathParticles>();
    ASSERT_NE(particles, nullptr);
    ASSERT_EQ(particles->ps.size(), 3u);
    for (size_t j = 0; j < 3; ++j) {
        // The emitter list must refer to the children of this copy. If it still pointed at the
        // template's emitters, the parent check below would fail.
        engine::ParticleEmitter* e = particles->ps[j].get();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->gameObject().transform().parent(), burst) << "the copy's own emitters";
        EXPECT_EQ(e->startColor, (engine::Color{colors[3 * j], colors[3 * j + 1], colors[3 * j + 2], 1}));
    }
}

// The sizes 2 and -1 show that the choice is zero against anything else, not a match with 1 or a
// test of the sign.
INSTANTIATE_TEST_SUITE_P(Sizes, DeathBurstTest,
                         ::testing::Values(BurstCase{0, "Death Particles"}, BurstCase{1, "Big Death Particles"},
                                           BurstCase{2, "Big Death Particles"}, BurstCase{-1, "Big Death Particles"}));

// Its particles are spent within a second: their sprites go then, the burst's emitters when
// the burst goes.
TEST_F(ParticlesManagerTest, DeathBurstGivesBackItsParticlesWhenSpentAndGoesAfterTenSeconds) {
    manager->DeathParticles(0, {}, 0, 0);
    // A Ref can still be asked after the burst is destroyed, where a raw pointer would dangle.
    engine::Ref<engine::GameObject> burst = scene().Find("Death Particles");
    Frames(1);
    ASSERT_TRUE(burst);
    // Sprites are grandchildren of the burst, each under its emitter, so they are counted one
    // level below the emitters.
    const auto particleSprites = [&] {
        size_t n = 0;
        for (engine::GameObject* emitter : burst->transform().children()) n += emitter->transform().childCount();
        return n;
    };
    EXPECT_GT(particleSprites(), 0u);
    Frames(60);
    EXPECT_EQ(particleSprites(), 0u);
    EXPECT_EQ(burst->transform().childCount(), 3u);
    Frames(530);  // 9.85 s after its first tick
    EXPECT_TRUE(burst);
    // Now 611 frames in all, about 10.2 s at 60 frames per second, so the two checks bracket the
    // ten-second limit.
    Frames(20);
    EXPECT_FALSE(burst);
}

TEST_F(ParticlesManagerTest, CoinShowsItsGoldRisesAndGoesAfterPointEightSeconds) {
    trashcan->transform().localRotation = 90;  // up is up in the world, not in the container
    manager->SpawnCoin(3, 1, 2);
    ASSERT_EQ(trashcan->transform().childCount(), 1u);
    engine::Ref<engine::GameObject> coin = trashcan->transform().GetChild(0);
    auto* c = coin->GetComponent<CoinParticles>();
    ASSERT_NE(c, nullptr);
    // The reward is read before any frame runs, so SpawnCoin itself must set it; the caption is
    // checked only after a tick.
    EXPECT_EQ(c->CoinsReward, 3);
    Frames(1);
    // The caption is the coin's own (not the template's) and reads the gold.
    ASSERT_NE(c->coins_text.get(), nullptr);
    EXPECT_EQ(c->coins_text->gameObject().transform().parent(), coin.get());
    EXPECT_EQ(c->coins_text->text, "+3");

    float lastY = coin->transform().position().y, lastX = 0;
    int frames = 1;
    // The position is saved before each frame because the coin cannot be read after the one that
    // removes it. The limit of 120 ends the loop even if the coin never goes.
    while (coin && frames < 120) {
        lastY = coin->transform().position().y;
        lastX = coin->transform().position().x;
        Frames(1);
        ++frames;
    }
    EXPECT_FALSE(coin);
    EXPECT_GE(frames, 48);  // 0.8 s at 60 frames per second, counted from its first tick
    EXPECT_LE(frames, 50);
    // The tolerance is a little more than one frame's rise, 1.2 / 60 = 0.02, since the last
    // position read may be a frame short of the end.
    EXPECT_NEAR(lastY - 2, 0.96f, 0.025f) << "1.2 units per second for 0.8 s";
    // In a container turned by 90 a rise along the local axis would show up in x, so x must stay
    // where the coin was spawned.
    EXPECT_NEAR(lastX, 1, 1e-4);
}

TEST_F(ParticlesManagerTest, MissingTemplatesCreateNothing) {
    ParticlesManager& bare = scene().CreateObject("Bare").AddComponent<ParticlesManager>();
    // Counted after the bare manager's own object exists, so any difference comes from the three
    // calls. The count covers the whole scene, wherever an effect might have been put.
    const size_t before = scene().objectCount();
    bare.SpawnParticles("Blood", 0, 0);
    bare.DeathParticles(1, {}, 0, 0);
    bare.SpawnCoin(5, 0, 0);
    EXPECT_EQ(scene().objectCount(), before);
}

}  // namespace
}  // namespace game
