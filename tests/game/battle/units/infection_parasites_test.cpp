// Infection from the blow to the parasite: a "Virus" blow gives an ally the infection kind of the
// attacker's class and its tint; an ally that dies infected leaves a zombie of its kind, or one
// to three spiderlings, as enemies under the units container. Removal without death, an infected
// enemy, a cured ally and a kind that cannot be infected leave nothing.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"
#include "tests/game/battle/units/ability_fixture.h"

namespace game {
namespace {

using engine::GameObject;

class InfectionParasitesTest : public testing::AbilityTest {
protected:
    // An infecting attacker of `kind` (its "Virus" always lands) far from an ally victim.
    struct Fight {
        GameObject* attacker;
        GameObject* victim;
    };
    Fight Place(std::string_view attackerKind, std::string_view victimKind = "Warrior", float duration = 10) {
        auto virus = [duration](UnitData& d) {
            d.Perks = {{"Virus", 100, duration, 0.2f}};
            d.punch_strength = 0;
            d.slow_strength = 1;
        };
        // The victim has no defence of its own that could turn a blow away.
        auto bare = [](UnitData& d) { d.Perks.clear(); };
        Fight f{&Spawn(Variant(attackerKind, virus), 6), &Spawn(Variant(victimKind, bare), -6)};
        Frames(1);
        Unit(*f.attacker).Damage = 1;
        Unit(*f.victim).MaxHealth = Unit(*f.victim).Health = 1000;
        return f;
    }
    static engine::Color Tint(GameObject& unit) {
        for (GameObject* part : unit.transform().GetChild(0)->transform().children())
            if (part->CompareTag("BodyPart")) return part->GetComponent<engine::SpriteRenderer>()->color;
        return {};
    }
    void ClearSpawned() {
        for (GameObject* o : Spawned()) scene().Destroy(*o);
        Frames(1);
    }
};

TEST_F(InfectionParasitesTest, EachInfectingClassTintsItsVictimAndLeavesItsParasite) {
    struct Case {
        const char* attacker;
        int kind;
        engine::Color tint;
        const char* parasite;
    };
    const Case cases[] = {
        {"Zombie", 1, engine::Color::FromBytes(186, 255, 173), "Zombie"},
        {"Frozen Zombie", 2, engine::Color::FromBytes(173, 255, 217), "Frozen Zombie"},
        {"Desert Zombie", 3, engine::Color::FromBytes(248, 255, 173), "Desert Zombie"},
        {"Dark Zombie", 4, engine::Color::FromBytes(225, 182, 255), "Dark Zombie"},
        {"Giant Spider", 5, engine::Color::FromBytes(255, 172, 177), "Spiderling"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attacker);
        Fight f = Place(c.attacker);
        UnitManager& victim = Unit(*f.victim);
        Unit(*f.attacker).Attack(false, &victim);
        EXPECT_EQ(victim.VirusType, c.kind);
        EXPECT_EQ(Tint(*f.victim), c.tint);

        engine::Random::ScriptInts({1, 1});  // a brood of one, for the spider
        victim.Health = 0;
        Frames(1);
        const engine::Vec3 at = f.victim->transform().position();
        ASSERT_TRUE(victim.IsDead);
        ASSERT_EQ(Spawned().size(), 1u);
        GameObject& parasite = *Spawned()[0];
        EXPECT_EQ(parasite.name(), c.parasite);
        EXPECT_TRUE(parasite.CompareTag("Enemy")) << "an infected ally turns into an enemy";
        EXPECT_EQ(parasite.transform().position().y, at.y);
        if (c.kind != 5) {
            EXPECT_EQ(parasite.transform().position().x, at.x);
        }
        EXPECT_EQ(parasite.transform().position().z, 0) << "before its own first tick";
        engine::Random::ClearScript();

        // From its first tick on it is an ordinary enemy: it walks toward the allies' side.
        Frames(1);
        const float x = parasite.transform().position().x;
        Frames(30);
        EXPECT_LT(parasite.transform().position().x, x);
        EXPECT_EQ(Unit(parasite).UnitClass, c.parasite);

        ClearSpawned();
        scene().Destroy(*f.attacker);
        Frames(1);
    }
}

// Exact broods under scripted draws: counts, and each spiderling within [-0.17, 0.23] of x.
TEST_F(InfectionParasitesTest, ABroodIsOneToThreeSpiderlingsAroundTheBody) {
    struct Case {
        std::vector<int> bounds;  // the fresh bound drawn at each test
        std::vector<float> offsets;
        size_t count;
    };
    const Case cases[] = {
        {{1, 1}, {-0.17f}, 1},
        {{3, 1}, {0.23f}, 1},
        {{2, 2, 2}, {-0.17f, 0.23f}, 2},
        {{3, 3, 3}, {-0.17f, 0.0f, 0.23f}, 3},  // a fourth test can never pass
        {{3, 3, 2}, {0.1f, 0.2f}, 2},
    };
    for (const Case& c : cases) {
        for (int b : c.bounds) engine::Random::ScriptInts({b});
        for (float o : c.offsets) engine::Random::ScriptFloats({o});
        spawner->SpawnParasite(5, 2.0f, -0.35f);
        ASSERT_EQ(Spawned().size(), c.count);
        size_t i = 0;
        for (float offset : c.offsets) {
            if (i == c.count) break;
            EXPECT_FLOAT_EQ(Spawned()[i]->transform().position().x, 2.0f + offset);
            EXPECT_FLOAT_EQ(Spawned()[i]->transform().position().y, -0.35f);
            EXPECT_EQ(Spawned()[i]->name(), "Spiderling");
            ++i;
        }
        engine::Random::ClearScript();
        ClearSpawned();
    }
}

// Over many seeds the brood sizes follow 1/3, 4/9 and 2/9, and every spiderling lands within
// [-0.17, 0.23] of the body.
TEST_F(InfectionParasitesTest, BroodSizesFollowTheirChances) {
    constexpr int kBroods = 900;
    std::map<size_t, int> sizes;
    for (int seed = 0; seed < kBroods; ++seed) {
        engine::Random::Seed(static_cast<uint64_t>(seed) + 1000);
        spawner->SpawnParasite(5, 0.0f, 1.6f);
        const std::vector<GameObject*> brood = Spawned();
        ++sizes[brood.size()];
        for (GameObject* s : brood) {
            const float x = s->transform().position().x;
            EXPECT_GE(x, -0.17f);
            EXPECT_LE(x, 0.23f);
            scene().Destroy(*s);
        }
        Frames(1);
    }
    EXPECT_EQ(sizes.size(), 3u) << "only 1, 2 or 3";
    EXPECT_NEAR(sizes[1] / double(kBroods), 1.0 / 3, 0.05);
    EXPECT_NEAR(sizes[2] / double(kBroods), 4.0 / 9, 0.05);
    EXPECT_NEAR(sizes[3] / double(kBroods), 2.0 / 9, 0.05);
}

TEST_F(InfectionParasitesTest, InfectedUnitsThatLeaveNothing) {
    struct Case {
        const char* name;
        const char* victim;
        float duration;  // of the infection
        int wait;        // frames between the infection and the end
        void (*end)(UnitManager& victim);
    };
    const Case cases[] = {
        {"removed by the enemy base", "Warrior", 10, 0, [](UnitManager& v) { v.Destroy(); }},
        {"executed", "Warrior", 10, 0, [](UnitManager& v) { v.Execution(); }},
        {"an infected enemy that dies", "Goblin Melee", 10, 0, [](UnitManager& v) { v.Health = 0; }},
        {"cured before it dies", "Warrior", 1, 65,
         [](UnitManager& v) {
             EXPECT_EQ(v.VirusType, 0);
             EXPECT_EQ(Tint(v.gameObject()), engine::Color::FromBytes(255, 255, 255));
             v.Health = 0;
         }},
        {"a kind that cannot be infected", "Turret", 10, 0, [](UnitManager& v) { v.Health = 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fight f = Place("Zombie", c.victim, c.duration);
        UnitManager& victim = Unit(*f.victim);
        if (!victim.isAlly) {
            victim.VirusType = 1;  // an enemy infected all the same
            victim.AddEffect(EffectOf("Virus"), c.duration, 0);
        } else {
            Unit(*f.attacker).Attack(false, &victim);
            EXPECT_EQ(victim.VirusType, victim.canBeInfected ? 1 : 0);
        }
        Frames(c.wait);
        c.end(victim);
        Frames(2);
        EXPECT_TRUE(victim.IsDead);
        EXPECT_TRUE(Spawned().empty());
        scene().Destroy(*f.attacker);
        scene().Destroy(*f.victim);
        Frames(1);
    }
}

TEST_F(InfectionParasitesTest, TheSpawnerMakesOnlyWhatItHasTemplatesFor) {
    spawner->SpawnUnit("Undead", 1.0f, -2.45f);
    spawner->SpawnUnit("Turret", -1.0f, 1.6f);
    ASSERT_EQ(Spawned().size(), 2u);
    EXPECT_EQ(Spawned()[0]->name(), "Undead");
    EXPECT_TRUE(Spawned()[0]->CompareTag("Ally"));
    EXPECT_EQ(Spawned()[0]->transform().position(), (engine::Vec3{1.0f, -2.45f, 0}));
    EXPECT_EQ(Spawned()[1]->name(), "Turret");
    EXPECT_EQ(Spawned()[1]->transform().position(), (engine::Vec3{-1.0f, 1.6f, 0}));
    ClearSpawned();

    // Unknown codes and kinds, and a template the scene did not set, make nothing.
    spawner->SpawnUnit("Knight", 0, 0);
    spawner->SpawnUnit("undead", 0, 0);
    for (int kind : {-1, 0, 6, 100}) spawner->SpawnParasite(kind, 0, 0);
    spawner->dark_zombie.Reset();
    spawner->SpawnParasite(4, 0, 0);
    EXPECT_EQ(spawner->GetParasitePref(4), nullptr);
    EXPECT_TRUE(Spawned().empty());
    EXPECT_EQ(spawner->GetParasitePref(1), content::FindUnitTemplate("Zombie"));
    EXPECT_EQ(spawner->GetUnitPref("Turret"), content::FindUnitTemplate("Turret"));
    EXPECT_EQ(spawner->GetUnitPref("Zombie"), nullptr);

    // An infected ally dying with no spawner in the scene dies all the same.
    scene().Destroy(spawner->gameObject());
    Frames(1);
    ASSERT_EQ(AdditionalUnitsSpawner::instance.get(), nullptr);
    GameObject& ally = Spawn("Warrior", 0);
    Frames(1);
    Unit(ally).VirusType = 1;
    Unit(ally).Health = 0;
    Frames(1);
    EXPECT_TRUE(Unit(ally).IsDead);
    EXPECT_TRUE(Spawned().empty());
}

}  // namespace
}  // namespace game
