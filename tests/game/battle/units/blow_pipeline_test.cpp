// The blow pipeline: the victim's defence runs first on the attacker's damage, a blow it takes to
// 0 has no side effects at all, then the attacker's perks, the health loss, the knock-back (only
// below punch_chance and never on a unit that cannot be pushed) and the hit slow-motion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/physics/rigid_body.h"
#include "engine/time/time.h"
#include "tests/game/battle/lane_fixture.h"

namespace game {
namespace {

using engine::GameObject;

class BlowPipelineTest : public testing::LaneTest {
protected:
    // Both units far apart, so nothing but the test's own calls makes a blow.
    struct Pair {
        GameObject* attacker;
        GameObject* victim;
    };
    Pair Place(const GameObject& attacker, const GameObject& victim) {
        Pair p{&Spawn(attacker, -4), &Spawn(victim, 4)};
        Frames(1);
        Unit(*p.attacker).Damage = 100;
        Unit(*p.victim).MaxHealth = Unit(*p.victim).Health = 1000;
        return p;
    }
    const GameObject& Kind(std::string_view kind, std::vector<Perks> perks, int punch_chance = 0,
                           float punch_strength = 5, float slow_strength = 0.3f) {
        return Variant(kind, [&](UnitData& d) {
            d.Perks = perks;
            d.punch_chance = punch_chance;
            d.punch_strength = punch_strength;
            d.slow_strength = slow_strength;
        });
    }
    void Clear(Pair p) {
        engine::Time::SetTimeScale(1);
        engine::Random::ClearScript();
        scene().Destroy(*p.attacker);
        scene().Destroy(*p.victim);
        Frames(3);
    }
    static float Push(GameObject& victim) { return victim.GetComponent<engine::RigidBody>()->velocity().x; }
};

// Defence first: whatever the attacker carries, a blow the victim's perks take to 0 leaves no
// trace: no health loss, no attacking perk, no knock-back, no slow-motion.
TEST_F(BlowPipelineTest, AnEvadedOrBlockedBlowHasNoSideEffects) {
    const std::vector<Perks> attackerPerks = {{"Critical Hit", 100, 0, 3}, {"Poison Hit", 100, 2, 0.5f},
                                              {"Stun", 100, 1, 0}, {"Execution", 100, 0, 0}};
    struct Case {
        const char* name;
        std::vector<Perks> defence;
        bool isShell;
    };
    const Case cases[] = {
        {"evasion, melee", {{"Evasion", 100, 0, 0}}, false},
        {"evasion, projectile", {{"Evasion", 100, 0, 0}}, true},
        {"shell block", {{"Shell Block", 100, 0, 0}}, true},
        {"parry", {{"Parry Stun", 100, 1, 0}}, false},
        {"full reduction", {{"Damage Reduce", 0, 0, 1}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pair p = Place(Kind("Warrior", attackerPerks, 99), Kind("Goblin Melee", c.defence));
        UnitManager& victim = Unit(*p.victim);
        Unit(*p.attacker).Attack(c.isShell, &victim);
        EXPECT_EQ(victim.Health, 1000);
        EXPECT_FALSE(victim.IsDead) << "no execution";
        EXPECT_EQ(Fight(*p.victim).IsPoisoned, 0) << "no poison";
        EXPECT_FALSE(Fight(*p.victim).IsStunned) << "no stun";
        EXPECT_EQ(Push(*p.victim), 0) << "no knock-back";
        EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "no slow-motion";
        Clear(p);
    }
}

// The victim's defence works on the attacker's current damage, and the attacker's perks on what
// the defence left.
TEST_F(BlowPipelineTest, DefenceRunsFirstThenTheAttackersPerks) {
    Pair p = Place(Kind("Warrior", {{"Critical Hit", 100, 0, 2}}), Kind("Goblin Melee", {{"Damage Reduce", 0, 0, 0.25f}}));
    Unit(*p.attacker).Damage = 40;
    Unit(*p.attacker).Attack(false, &Unit(*p.victim));
    EXPECT_FLOAT_EQ(Unit(*p.victim).Health, 1000 - 40 * 0.75f * 2);
    Clear(p);

    // A dead victim takes nothing, and so does no victim.
    Pair q = Place(Kind("Warrior", {}), Kind("Goblin Melee", {}));
    Unit(*q.victim).Execution();
    Unit(*q.attacker).Attack(false, &Unit(*q.victim));
    EXPECT_EQ(Unit(*q.victim).Health, 1000);
    Unit(*q.attacker).Attack(false, nullptr);
    Clear(q);
}

// Knock-back: a draw r in [0, 99) must be below punch_chance, the victim must be pushable, and
// the impulse is a draw in punch_strength +- 1.2 along the attacker's walking direction.
TEST_F(BlowPipelineTest, KnockBackNeedsTheChanceAndAPushableVictim) {
    struct Case {
        const char* attacker;
        const char* victim;
        int punch_chance;
        int r;
        float impulseDraw;
        float push;  // velocity along x right after the blow (mass 1)
    };
    const Case cases[] = {
        {"Warrior", "Goblin Melee", 25, 24, 3.8f, 3.8f},   // allies push enemies toward +x
        {"Warrior", "Goblin Melee", 25, 25, 6.2f, 0},       // r == chance: no push
        {"Warrior", "Goblin Melee", 25, 0, 6.2f, 6.2f},
        {"Warrior", "Goblin Melee", 25, 0, 9.0f, 6.2f},     // the draw stays within 5 + 1.2
        {"Goblin Melee", "Warrior", 25, 10, 5.0f, -5.0f},   // enemies push allies toward -x
        {"Warrior", "Yeti", 99, 0, 5.0f, 0},                // a yeti cannot be pushed
        {"Warrior", "Goblin Melee", 0, 0, 5.0f, 0},         // chance 0 never pushes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.attacker) + " on " + c.victim + " r " + std::to_string(c.r));
        Pair p = Place(Kind(c.attacker, {}, c.punch_chance), Kind(c.victim, {}));
        engine::Random::ScriptInts({c.r});
        engine::Random::ScriptFloats({c.impulseDraw});
        Unit(*p.attacker).Attack(false, &Unit(*p.victim));
        EXPECT_FLOAT_EQ(Push(*p.victim), c.push);
        Clear(p);
    }
}

TEST_F(BlowPipelineTest, WithoutPunchStrengthNoKnockBackIsEvenDrawn) {
    Pair p = Place(Kind("Warrior", {}, 99, 0), Kind("Goblin Melee", {}));
    engine::Random::ScriptInts({7});
    Unit(*p.attacker).Attack(false, &Unit(*p.victim));
    EXPECT_EQ(Push(*p.victim), 0);
    EXPECT_EQ(engine::Random::Range(0, 99), 7) << "the scripted draw is still there";
    Clear(p);
}

// Over many blows about a quarter push, each by 3.8 to 6.2; and an impulse of 5 carries a
// standing unit about half a world unit.
TEST_F(BlowPipelineTest, AQuarterOfBlowsPushAndAPushOfFiveCarriesHalfAUnit) {
    Pair p = Place(Kind("Warrior", {}, 25, 5, 1), Kind("Goblin Melee", {}));
    auto* body = p.victim->GetComponent<engine::RigidBody>();
    int pushes = 0;
    constexpr int kBlows = 800;
    for (int i = 0; i < kBlows; ++i) {
        body->SetVelocity({0, 0});
        Unit(*p.attacker).Attack(false, &Unit(*p.victim));
        const float v = body->velocity().x;
        if (v != 0) {
            ++pushes;
            EXPECT_GE(v, 3.8f - 1e-4f);
            EXPECT_LE(v, 6.2f + 1e-4f);
        }
    }
    EXPECT_GT(pushes, kBlows * 25 / 99 - 60);
    EXPECT_LT(pushes, kBlows * 25 / 99 + 60);
    body->SetVelocity({0, 0});

    // A unit that stands (here: one that does not walk) slides back from an impulse of 5.
    GameObject& standing = Spawn(Variant("Goblin Melee", [](UnitData& d) { d.move_speed = 0; }), 8);
    Frames(1);
    const float x0 = standing.transform().position().x;
    standing.GetComponent<engine::RigidBody>()->AddImpulse({5, 0});
    Frames(60);
    EXPECT_NEAR(standing.transform().position().x - x0, 0.5f, 0.1f);
    Clear(p);
}

// A projectile blow marks its hit with the "Shell Hit" effect at the victim and runs the same
// pipeline as a melee blow.
TEST_F(BlowPipelineTest, AProjectileBlowRunsTheSamePipeline) {
    Pair p = Place(Kind("Archer", {{"Critical Hit", 100, 0, 2}}), Kind("Goblin Melee", {}));
    Unit(*p.attacker).Attack(true, &Unit(*p.victim));
    EXPECT_FLOAT_EQ(Unit(*p.victim).Health, 800);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.3f);
    Clear(p);
}

}  // namespace
}  // namespace game
