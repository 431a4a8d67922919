// Perks and status effects: one row per perk and per effect, the order in which reductions apply,
// "Fighting Spirit", the single-instance damage over time, infection, the speed floors and the
// necromancer's contact slow. Units are real templates whose definitions carry the perks under
// test; blows are struck by direct calls so each row controls exactly one blow.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "game/battle/units/unit_evasion_effect.h"
#include "tests/game/battle/lane_fixture.h"

namespace game {
namespace {

using engine::GameObject;

// The tests here share one cycle: Place sets up a pair with fixed figures, Strike lands one blow
// and measures it, Clear removes both units. A test that works on a single unit spawns and
// destroys it itself.
class PerksEffectsTest : public testing::LaneTest {
protected:
    // Holds plain pointers that are good until Clear destroys the units. a() and v() look the
    // component up at each call, so a Pair can be copied and passed by value.
    struct Pair {
        GameObject* attacker;
        GameObject* victim;
        UnitManager& a() const { return *attacker->GetComponent<UnitManager>(); }
        UnitManager& v() const { return *victim->GetComponent<UnitManager>(); }
    };
    // Attacker and victim far apart, so only the test's calls strike. No knock-back and no
    // slow-motion unless a row asks for them.
    Pair Place(std::string_view attackerKind, std::vector<Perks> attackerPerks, std::string_view victimKind,
               std::vector<Perks> victimPerks) {
        // Turns a perk list into the edit that Variant applies to the unit's definition. The inner
        // lambda captures its own copy of the list, so it doesn't depend on the parameter that
        // ends with the outer call.
        auto plain = [](std::vector<Perks> perks) {
            return [perks](UnitData& d) {
                d.Perks = perks;
                d.punch_strength = 0;
                d.slow_strength = 1;
            };
        };
        Pair p{&Spawn(Variant(attackerKind, plain(attackerPerks)), -6),
               &Spawn(Variant(victimKind, plain(victimPerks)), 6)};
        // Units take their scaled stats on their first tick, so the figures below have to be set
        // after it or they would be overwritten. With a damage of 100, a loss reads directly as a
        // percentage of the blow, and 10000 health survives even the 600 of a double critical hit.
        Frames(1);
        p.a().Damage = 100;
        p.v().MaxHealth = p.v().Health = 10000;
        return p;
    }
    // Returns the health the victim lost in this one blow, 0 when its defence stopped it. No frame
    // runs between the two readings, so ticking damage, heals and clamping can't mix into the
    // result.
    float Strike(Pair p, bool isShell) {
        const float before = p.v().Health;
        p.a().Attack(isShell, &p.v());
        return before - p.v().Health;
    }
    // Scripted draws are dropped first so none leaks into the next row. The frame at the end lets
    // the destruction go through before new units are spawned.
    void Clear(Pair p) {
        engine::Random::ClearScript();
        scene().Destroy(*p.attacker);
        scene().Destroy(*p.victim);
        Frames(1);
    }
    // Samples the first child of the visual root that is tagged "BodyPart" and takes its colour
    // for the whole body. A unit without such a part yields a default colour.
    static engine::Color BodyTint(GameObject& unit) {
        for (GameObject* part : unit.transform().GetChild(0)->transform().children())
            if (part->CompareTag("BodyPart")) return part->GetComponent<engine::SpriteRenderer>()->color;
        return {};
    }
};

// The tint a body returns to when a colouring effect ends, and also the one a web paints.
const engine::Color kWhite = engine::Color::FromBytes(255, 255, 255);

// One row per perk: who carries it, the blow, the damage that lands, and what else it did.
TEST_F(PerksEffectsTest, EachPerkDoesItsOneThing) {
    using Check = std::function<void(PerksEffectsTest::Pair)>;
    // The two kinds come last and have defaults, so a row names them only when the perk depends on
    // the class or side of the units. A null check means the damage alone tells the outcome.
    struct Case {
        const char* name;
        std::vector<Perks> attacker;
        std::vector<Perks> victim;
        bool isShell;
        float damage;  // of a blow of 100
        Check check;
        const char* attackerKind = "Warrior";
        const char* victimKind = "Goblin Melee";
    };
    // A perk's figures are chance, duration and value. A chance of 100 always fires and the
    // critical hit with 0 never does, while the reductions, "Fighting Spirit" and "Paladin Heal"
    // work with a chance of 0. Values are fractions or factors: a reduction of 0.4 leaves 100 x
    // 0.6 = 60, and criticals of 2 and 3 make 100 x 2 x 3 = 600.
    const Case cases[] = {
        {"Critical Hit", {{"Critical Hit", 100, 0, 2.5f}}, {}, false, 250, nullptr},
        {"Critical Hit, chance 0", {{"Critical Hit", 0, 0, 2.5f}}, {}, false, 100, nullptr},
        {"two Critical Hits multiply", {{"Critical Hit", 100, 0, 2}, {"Critical Hit", 100, 0, 3}}, {}, false, 600, nullptr},
        {"Deep Cut", {{"Deep Cut", 100, 2, 0.3f}}, {}, false, 100,
         [](Pair p) {
             // The counter holds the ticks still to come and is full because no frame has passed.
             // It's 20 whatever duration the perk gives; the perk's value becomes the walking
             // slow.
             EXPECT_EQ(p.v().fight_manager->IsBleeding, 20);
             EXPECT_FLOAT_EQ(p.v().fight_manager->ms_slow, 0.3f);
         }},
        {"Sharp Projectile, projectile", {{"Sharp Projectile", 100, 2, 0.3f}}, {}, true, 100,
         [](Pair p) { EXPECT_EQ(p.v().fight_manager->IsBleeding, 20); }},
        {"Sharp Projectile, melee", {{"Sharp Projectile", 100, 2, 0.3f}}, {}, false, 100,
         [](Pair p) { EXPECT_EQ(p.v().fight_manager->IsBleeding, 0); }},
        {"Poison Hit", {{"Poison Hit", 100, 2, 0.2f}}, {}, false, 100,
         [](Pair p) {
             // Poison starts with 25 ticks, and its value is checked on the attack slow, where
             // bleeding is checked on the walking slow.
             EXPECT_EQ(p.v().fight_manager->IsPoisoned, 25);
             EXPECT_FLOAT_EQ(p.v().fight_manager->as_slow, 0.2f);
         }},
        {"Stun", {{"Stun", 100, 1.5f, 0}}, {}, false, 100,
         [](Pair p) {
             // A stun shows in three places that must agree: the flag, the indicator object and
             // the animator parameter.
             EXPECT_TRUE(p.v().fight_manager->IsStunned);
             EXPECT_TRUE(p.v().stun_particles->activeSelf());
             EXPECT_TRUE(p.v().animator->GetBool("stunned"));
             EXPECT_EQ(p.v().fight_manager->ms_slow, 0) << "a stun does not slow";
         }},
        {"Virus of a zombie", {{"Virus", 100, 3, 0.4f}}, {}, false, 100,
         [](Pair p) {
             // The infection kind comes from the attacker's class, not from the perk. These rows
             // put an enemy class on the attacking side and an ally on the receiving one.
             EXPECT_EQ(p.v().VirusType, 1);
             EXPECT_EQ(BodyTint(*p.victim), engine::Color::FromBytes(186, 255, 173));
             EXPECT_FLOAT_EQ(p.v().fight_manager->ms_slow, 0.4f);
         },
         "Zombie", "Warrior"},
        {"Virus of a giant spider", {{"Virus", 100, 3, 0.4f}}, {}, false, 100,
         [](Pair p) {
             EXPECT_EQ(p.v().VirusType, 5);
             EXPECT_EQ(BodyTint(*p.victim), engine::Color::FromBytes(255, 172, 177));
         },
         "Giant Spider", "Warrior"},
        {"Virus of another class infects with nothing", {{"Virus", 100, 3, 0.4f}}, {}, false, 100,
         [](Pair p) { EXPECT_EQ(p.v().VirusType, 0); }, "Goblin Melee", "Warrior"},
        {"Virus on a kind that cannot be infected", {{"Virus", 100, 3, 0.4f}}, {}, false, 100,
         [](Pair p) {
             // The blow still costs its full 100; only the infection and the slow that comes with
             // it are refused.
             EXPECT_EQ(p.v().VirusType, 0);
             EXPECT_EQ(p.v().fight_manager->ms_slow, 0);
         },
         "Zombie", "Turret"},
        {"Sticky Web", {{"Sticky Web", 100, 2, 0.5f}}, {}, false, 100,
         [](Pair p) {
             // White is also the tint of a cured body, so the slow is what shows that the web took
             // hold.
             EXPECT_EQ(BodyTint(*p.victim), kWhite);
             EXPECT_FLOAT_EQ(p.v().fight_manager->ms_slow, 0.5f);
         }},
        {"Freezing", {{"Freezing", 100, 2, 0.5f}}, {}, false, 100,
         [](Pair p) {
             EXPECT_EQ(BodyTint(*p.victim), engine::Color::FromBytes(173, 255, 249));
             EXPECT_FLOAT_EQ(p.v().fight_manager->as_slow, 0.5f);
         }},
        {"Execution still subtracts", {{"Execution", 100, 0, 0}}, {}, false, 100,
         [](Pair p) {
             // The victim is dead at once, yet the 100 damage is still taken from its health. Such
             // a death adds neither a kill nor gold to the statistics.
             EXPECT_TRUE(p.v().IsDead);
             EXPECT_EQ(GlobalStats::EnemiesKilled(), 0);
             EXPECT_EQ(GlobalStats::GoldEarned(), 0);
         }},
        {"Evasion", {}, {{"Evasion", 100, 0, 0}}, false, 0,
         [](Pair p) {
             // Counts the tagged parts independently, then compares with the unit's own list, so a
             // part left out or listed twice shows up. The ASSERT leaves only this lambda; the
             // row's Clear still runs.
             int parts = 0;
             for (GameObject* part : p.victim->transform().GetChild(0)->transform().children())
                 if (part->CompareTag("BodyPart")) {
                     ++parts;
                     const auto* e = part->GetComponent<UnitEvasionEffect>();
                     ASSERT_NE(e, nullptr);
                     EXPECT_TRUE(e->isNew);
                 }
             EXPECT_EQ(p.v().body_parts.size(), static_cast<size_t>(parts));
         }},
        {"Shell Reduce, projectile", {}, {{"Shell Reduce", 0, 0, 0.4f}}, true, 60, nullptr},
        {"Shell Reduce, melee", {}, {{"Shell Reduce", 0, 0, 0.4f}}, false, 100, nullptr},
        {"Parry Stun, melee", {}, {{"Parry Stun", 100, 1, 0}}, false, 0,
         [](Pair p) {
             // A parry costs the victim nothing and turns the stun on the attacker, which the
             // victim also records as its attacking unit.
             EXPECT_TRUE(p.a().fight_manager->IsStunned) << "the attacker is stunned";
             EXPECT_EQ(p.v().fight_manager->attacking_unit.get(), &p.a());
         }},
        {"Parry Stun, projectile", {}, {{"Parry Stun", 100, 1, 0}}, true, 100,
         [](Pair p) { EXPECT_FALSE(p.a().fight_manager->IsStunned); }},
        {"Damage Reduce", {}, {{"Damage Reduce", 0, 0, 0.3f}}, false, 70, nullptr},
        {"Fighting Spirit fixes the growth", {}, {{"Fighting Spirit", 0, 0, 0.1f}}, false, 100,
         [](Pair p) { EXPECT_FLOAT_EQ(p.v().fight_manager->ftg_srt_bonus, 0.1f); }},
        {"TP Out", {}, {{"TP Out", 100, 0, 0}}, false, 100,
         [](Pair p) {
             // The blow lands in full and the victim then jumps 1 to 4 units toward +x from its
             // place at 6, onto one of the three lanes. Hence x lies between 7 and 10, with a
             // small margin for rounding.
             const engine::Vec3 at = p.victim->transform().position();
             EXPECT_GE(at.x, 6 + 1 - 1e-4f);
             EXPECT_LE(at.x, 6 + 4 + 1e-4f);
             EXPECT_TRUE(at.y == 1.6f || at.y == -0.35f || at.y == -2.45f) << at.y;
             EXPECT_EQ(at.z, 0);
         }},
        {"Paladin Heal", {}, {{"Paladin Heal", 0, 1, 0.1f}}, false, 100,
         [](Pair p) { EXPECT_TRUE(p.v().fight_manager->paladinHealOn); }, "Warrior", "Paladin"},
        {"Shell Block, projectile", {}, {{"Shell Block", 100, 0, 0}}, true, 0, nullptr},
        {"Shell Block, melee", {}, {{"Shell Block", 100, 0, 0}}, false, 100, nullptr},
        {"an unknown perk", {{"Mystery", 100, 5, 5}}, {{"Mystery", 100, 5, 5}}, false, 100, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pair p = Place(c.attackerKind, c.attacker, c.victimKind, c.victim);
        // The check has to follow the blow with no frame in between: tick counters are still full,
        // timers haven't started to run down and a teleported unit hasn't walked on.
        EXPECT_NEAR(Strike(p, c.isShell), c.damage, 1e-3);
        if (c.check) c.check(p);
        Clear(p);
    }
}

// One row per effect applied straight to a unit: when it takes, what it does, when it ends.
TEST_F(PerksEffectsTest, EachEffectTakesAndEndsOnItsOwnTerms) {
    struct Case {
        const char* name;
        const char* kind;
        const char* code;
        float time, value;
        std::function<void(UnitManager&)> during;
        std::function<void(UnitManager&)> after;  // once `time` and a frame have passed
    };
    auto slowed = [](float v) {
        return [v](UnitManager& u) {
            EXPECT_FLOAT_EQ(u.fight_manager->ms_slow, v);
            EXPECT_FLOAT_EQ(u.fight_manager->as_slow, v);
        };
    };
    auto unslowed = [](UnitManager& u) {
        EXPECT_NEAR(u.fight_manager->ms_slow, 0, 1e-6);
        EXPECT_NEAR(u.MoveSpeed, u.BasicMS, 1e-5);
        EXPECT_NEAR(u.AttackSpeed, u.BasicAS, 1e-5);
    };
    const Case cases[] = {
        {"Stunned", "Warrior", "Stunned", 1, 0,
         [](UnitManager& u) { EXPECT_TRUE(u.fight_manager->IsStunned); },
         [](UnitManager& u) {
             EXPECT_FALSE(u.fight_manager->IsStunned);
             EXPECT_FALSE(u.animator->GetBool("stunned"));
             EXPECT_FALSE(u.stun_particles->activeSelf());
         }},
        {"Sticky Web", "Warrior", "Sticky Web", 1, 0.5f, slowed(0.5f), unslowed},
        {"Freezing", "Warrior", "Freezing", 1, 0.5f, slowed(0.5f),
         [&](UnitManager& u) {
             unslowed(u);
             EXPECT_EQ(BodyTint(u.gameObject()), kWhite);
         }},
        {"Virus", "Warrior", "Virus", 1, 0.3f, slowed(0.3f),
         [&](UnitManager& u) {
             unslowed(u);
             EXPECT_EQ(u.VirusType, 0);
             EXPECT_EQ(BodyTint(u.gameObject()), kWhite);
         }},
        {"Bleeding on a kind that cannot bleed", "Turret", "Bleeding", 1, 0.5f,
         [](UnitManager& u) {
             EXPECT_EQ(u.fight_manager->IsBleeding, 0);
             EXPECT_EQ(u.fight_manager->ms_slow, 0) << "no slows either";
         },
         nullptr},
        {"Poisoned on a kind that cannot be poisoned", "Turret", "Poisoned", 1, 0.5f,
         [](UnitManager& u) { EXPECT_EQ(u.fight_manager->IsPoisoned, 0); }, nullptr},
        {"an unknown effect", "Warrior", "Mystery", 1, 0.5f,
         [](UnitManager& u) { EXPECT_EQ(u.fight_manager->ms_slow, 0); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& o = Spawn(c.kind, 0);
        Frames(1);
        UnitManager& u = Unit(o);
        if (std::string_view(c.code) == "Virus") u.VirusType = 3;
        u.AddEffect(EffectOf(c.code), c.time, c.value);
        if (c.during) c.during(u);
        Frames(static_cast<int>(c.time * 60) + 2);
        if (c.after) c.after(u);
        scene().Destroy(o);
        Frames(1);
    }
}

TEST_F(PerksEffectsTest, EffectsOnADeadUnitAreIgnored) {
    GameObject& o = Spawn("Warrior", 0);
    Frames(1);
    Unit(o).Execution();
    for (const char* code : {"Stunned", "Poisoned", "Bleeding", "Virus", "Sticky Web", "Freezing", "Evasion"})
        Unit(o).AddEffect(EffectOf(code), 1, 0.5f);
    EXPECT_FALSE(Fight(o).IsStunned);
    EXPECT_EQ(Fight(o).IsPoisoned, 0);
    EXPECT_EQ(Fight(o).ms_slow, 0);
    EXPECT_TRUE(Unit(o).body_parts.empty());
}

// A unit whose template has no stun indicator cannot be stunned, neither by a perk nor a parry.
TEST_F(PerksEffectsTest, WithoutAStunIndicatorNoStun) {
    Pair p = Place("Warrior", {{"Stun", 100, 1, 0}}, "Goblin Melee", {});
    // The perk's chance is 100, so only the missing indicator can keep the stun from taking. It
    // has to go before the blow.
    p.v().stun_particles.Reset();
    Strike(p, false);
    EXPECT_FALSE(p.v().fight_manager->IsStunned);
    Clear(p);
}

// A stunned unit neither walks nor starts attacks; a parry needs the parrying unit unstunned.
TEST_F(PerksEffectsTest, AStunStopsWalkingAndAttacksForItsDuration) {
    GameObject& o = Spawn("Warrior", 0);
    Frames(1);
    Unit(o).AddEffect(EffectOf("Stunned"), 1);
    const float x = o.transform().position().x;
    Frames(50);
    EXPECT_EQ(o.transform().position().x, x);
    Frames(20);
    EXPECT_GT(o.transform().position().x, x);

    Pair p = Place("Goblin Melee", {}, "Warrior", {{"Parry Stun", 100, 1, 0}});
    p.v().AddEffect(EffectOf("Stunned"), 2);
    EXPECT_NEAR(Strike(p, false), 100, 1e-3) << "a stunned unit cannot parry";
    EXPECT_FALSE(p.a().fight_manager->IsStunned);
    Clear(p);
}

// Reductions apply in list order, each to what the earlier ones left.
TEST_F(PerksEffectsTest, ReductionsApplyInListOrder) {
    struct Case {
        bool isShell;
        float damage;
    };
    // A projectile meets both reductions: 100 x 0.5 x 0.5 = 25. A melee blow passes "Shell Reduce"
    // by and loses only half, leaving 50.
    for (const Case c : {Case{true, 25}, Case{false, 50}}) {
        SCOPED_TRACE(c.isShell ? "projectile" : "melee");
        Pair p = Place("Warrior", {}, "Goblin Melee", {{"Shell Reduce", 0, 0, 0.5f}, {"Damage Reduce", 0, 0, 0.5f}});
        EXPECT_NEAR(Strike(p, c.isShell), c.damage, 1e-3);
        Clear(p);
    }
}

// "Fighting Spirit" listed first: every blow received grows the reduction by the bonus up to 0.8,
// and the unit's own damage by the bonus, compounding without a ceiling. Listed after "Damage
// Reduce", the first blow grows nothing. A blocked blow grows it too.
TEST_F(PerksEffectsTest, FightingSpiritGrowsTheReductionToItsCapAndTheDamageWithout) {
    struct Case {
        const char* name;
        std::vector<Perks> perks;
        std::vector<float> losses;
        std::vector<float> damageGrowth;  // own damage after each blow, over the first
    };
    // With the spirit first, the blows meet reductions of 0.5, 0.6, 0.7 and then 0.8 for good, so
    // 100 costs 50, 40, 30 and 20. Listed second, the spirit has no bonus ready when the first
    // blow reaches the reduction, so the second blow still meets 0.5. Own damage grows as powers
    // of 1.1, up to 1.1^6 = 1.771561.
    const Case cases[] = {
        {"spirit first",
         {{"Fighting Spirit", 0, 0, 0.1f}, {"Damage Reduce", 0, 0, 0.5f}},
         {50, 40, 30, 20, 20, 20},
         {1.1f, 1.21f, 1.331f, 1.4641f, 1.61051f, 1.771561f}},
        {"spirit after the reduction",
         {{"Damage Reduce", 0, 0, 0.5f}, {"Fighting Spirit", 0, 0, 0.1f}},
         {50, 50, 40, 30, 20, 20},
         {1.0f, 1.1f, 1.21f, 1.331f, 1.4641f, 1.61051f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pair p = Place("Warrior", {}, "Goblin Melee", c.perks);
        const float own = p.v().Damage;
        // The same pair takes all the blows, because each result depends on the growth left by
        // those before it.
        for (size_t i = 0; i < c.losses.size(); ++i) {
            EXPECT_NEAR(Strike(p, false), c.losses[i], 1e-3) << "blow " << i;
            EXPECT_NEAR(p.v().Damage, own * c.damageGrowth[i], own * 1e-4) << "blow " << i;
        }
        Clear(p);
    }
    // An evaded blow still grows the reduction.
    Pair p = Place("Warrior", {}, "Goblin Melee",
                   {{"Fighting Spirit", 0, 0, 0.1f}, {"Evasion", 100, 0, 0}, {"Damage Reduce", 0, 0, 0.5f}});
    EXPECT_EQ(Strike(p, false), 0);
    // PerksValues follows the order of the perk list, so index 2 is "Damage Reduce": 0.5 + 0.1 =
    // 0.6. The evasion listed before it doesn't stop the rest of the list from running.
    EXPECT_FLOAT_EQ(p.v().fight_manager->PerksValues[2], 0.6f);
    Clear(p);
}

// Poison takes 1 % of the health ceiling every 0.2 s, 25 times; bleeding 1 %, 20 times; a second
// application while one runs changes nothing, and once it has run out it may take again.
TEST_F(PerksEffectsTest, BleedingAndPoisonAreSingleInstance) {
    struct Case {
        const char* code;
        int ticks;
    };
    for (const Case c : {Case{"Poisoned", 25}, Case{"Bleeding", 20}}) {
        SCOPED_TRACE(c.code);
        GameObject& o = Spawn(Variant("Warrior", [](UnitData& d) { d.move_speed = 0; }), 0);
        Frames(1);
        UnitManager& u = Unit(o);
        u.MaxHealth = u.Health = 200;
        u.AddEffect(EffectOf(c.code), 0, 0);
        std::vector<int> tickFrames;
        float health = u.Health;
        for (int f = 1; f <= 7 * 60; ++f) {
            if (f == 60) u.AddEffect(EffectOf(c.code), 0, 0);  // ignored: one is running
            Frames(1);
            if (u.Health < health) {
                EXPECT_NEAR(health - u.Health, 2.0f, 1e-4) << "frame " << f;
                tickFrames.push_back(f);
            }
            health = u.Health;
        }
        ASSERT_EQ(tickFrames.size(), static_cast<size_t>(c.ticks));
        EXPECT_NEAR(u.Health, 200 - 2.0f * c.ticks, 1e-3);
        for (size_t i = 1; i < tickFrames.size(); ++i) {
            EXPECT_GE(tickFrames[i] - tickFrames[i - 1], 12) << "tick " << i;
            EXPECT_LE(tickFrames[i] - tickFrames[i - 1], 13) << "tick " << i;
        }
        EXPECT_EQ(std::string(c.code) == "Poisoned" ? u.fight_manager->IsPoisoned : u.fight_manager->IsBleeding, 0);
        u.AddEffect(EffectOf(c.code), 0, 0);
        Frames(20);
        EXPECT_NEAR(u.Health, 200 - 2.0f * (c.ticks + 1), 1e-3) << "it takes again once it has run out";
        scene().Destroy(o);
        Frames(1);
    }
}

// Infections are not single-instance, but the first timer to end cures the unit while the later
// one's slows still run; a web's white tint hides the infection tint.
TEST_F(PerksEffectsTest, TheFirstInfectionTimerCures) {
    GameObject& o = Spawn("Warrior", 0);
    Frames(1);
    UnitManager& u = Unit(o);
    u.VirusType = 1;
    u.AddEffect(EffectOf("Virus"), 1, 0.2f);
    u.VirusType = 4;
    u.AddEffect(EffectOf("Virus"), 3, 0.3f);
    EXPECT_EQ(BodyTint(o), engine::Color::FromBytes(225, 182, 255));
    EXPECT_FLOAT_EQ(Fight(o).ms_slow, 0.5f);
    Frames(62);
    EXPECT_EQ(u.VirusType, 0);
    EXPECT_EQ(BodyTint(o), kWhite);
    EXPECT_FLOAT_EQ(Fight(o).ms_slow, 0.3f);
    Frames(122);
    EXPECT_NEAR(Fight(o).ms_slow, 0, 1e-6);

    u.VirusType = 2;
    u.AddEffect(EffectOf("Virus"), 2, 0);
    u.AddEffect(EffectOf("Sticky Web"), 1, 0);
    EXPECT_EQ(BodyTint(o), kWhite);
}

// The speed floors are absolute; every change is taken back by its own routine.
TEST_F(PerksEffectsTest, SpeedChangesAddUpAndStopAtTheirFloors) {
    GameObject& o = Spawn("Warrior", 0);
    Frames(1);
    UnitManager& u = Unit(o);
    UnitFightManager& f = Fight(o);
    const float ms = u.BasicMS, as = u.BasicAS;
    ASSERT_LT(as, 2.0f);

    struct Change {
        const char* code;
        float time, value;
    };
    struct Case {
        const char* name;
        std::vector<Change> changes;
        float moveSpeed, attackSpeed;
    };
    const Case cases[] = {
        {"two walking slows of 0.6 hit the floor", {{"Slow MS", 1, 0.6f}, {"Slow MS", 1, 0.6f}}, 0.1f, as},
        {"an attack slow of 0.5", {{"Slow AS", 1, 0.5f}}, ms, 1.5f * as},
        {"an attack boost of 0.9 hits the floor", {{"Boost AS", 1, 0.9f}}, ms, 0.2f},
        {"a walking boost", {{"Boost MS", 1, 0.5f}}, 1.5f * ms, as},
        {"an unknown speed code", {{"Slow Everything", 1, 0.5f}}, ms, as},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Change& ch : c.changes) u.StartRoutine(f.ChangeSpeed(SpeedChangeOf(ch.code), ch.time, ch.value));
        EXPECT_NEAR(u.MoveSpeed, c.moveSpeed, 1e-5);
        EXPECT_NEAR(u.AttackSpeed, c.attackSpeed, 1e-5);
        Frames(62);
        EXPECT_NEAR(u.MoveSpeed, ms, 1e-5) << "back when they have ended";
        EXPECT_NEAR(u.AttackSpeed, as, 1e-5);
    }

    // A lasting change stays until an opposite change of the same size.
    u.StartRoutine(f.ChangeSpeed(SpeedChangeOf("Slow MS"), 0.75f));
    Frames(120);
    EXPECT_NEAR(u.MoveSpeed, 0.25f * ms, 1e-5);
    u.StartRoutine(f.ChangeSpeed(SpeedChangeOf("Boost MS"), 0.75f));
    Frames(2);
    EXPECT_NEAR(u.MoveSpeed, ms, 1e-5);
}

// A necromancer slows itself by 0.45 when an opponent comes into contact, once per run of
// contacts, and takes it back when one leaves.
TEST_F(PerksEffectsTest, TheNecromancerSlowsItselfOncePerContactRun) {
    // Opponents that neither walk nor deal damage, so contacts begin and end only where the test
    // makes them.
    const GameObject& still = Variant("Goblin Melee", [](UnitData& d) {
        d.move_speed = 0;
        d.damage = 0;
    });
    GameObject& necro = Spawn("Necromancer", 0);
    Frames(1);
    UnitManager& n = Unit(necro);
    const float ms = n.BasicMS;
    GameObject& first = Spawn(still, 1.5f);
    Frames(2);
    ASSERT_EQ(n.enemy.get(), &Unit(first));
    EXPECT_TRUE(n.necroSlow);
    // 1 - 0.45 leaves 0.55 of the base speed.
    EXPECT_NEAR(n.MoveSpeed, 0.55f * ms, 1e-5);
    GameObject& second = Spawn(still, 1.8f);
    Frames(2);
    EXPECT_NEAR(Fight(necro).ms_slow, 0.45f, 1e-6) << "a second contact does not slow again";

    Unit(first).Execution();  // its contact ends at once
    Frames(2);
    // The flag and the slow go with the first opponent that leaves, even though the second is
    // still in contact, and taking that one as the enemy doesn't slow again.
    EXPECT_FALSE(n.necroSlow);
    EXPECT_NEAR(n.MoveSpeed, ms, 1e-5);
    EXPECT_EQ(n.enemy.get(), &Unit(second)) << "the next opponent still in contact is taken";
    Unit(second).Execution();
    Frames(2);
    // The slow was already given back, so the second departure must not give it back again; that
    // would leave the unit faster than its base.
    EXPECT_NEAR(n.MoveSpeed, ms, 1e-5);
}

// A necromancer spawned straight into contact meets it before its first tick: it still knows
// its kind from its definition and slows itself, and the first tick keeps the slow.
TEST_F(PerksEffectsTest, ANecromancerSpawnedIntoContactSlowsItselfAtOnce) {
    const GameObject& still = Variant("Goblin Melee", [](UnitData& d) {
        d.move_speed = 0;
        d.damage = 0;
    });
    Spawn(still, 0.3f);
    Frames(1);
    GameObject& necro = Spawn("Necromancer", 0);
    Frames(2);
    UnitManager& n = Unit(necro);
    EXPECT_TRUE(n.necroSlow);
    EXPECT_NEAR(Fight(necro).ms_slow, 0.45f, 1e-6);
    EXPECT_NEAR(n.MoveSpeed, 0.55f * n.BasicMS, 1e-5);
}

// "Paladin Heal" starts on the first blow received, lights the aura and heals every duration
// seconds until death; the unit clamps to its ceiling on its next tick.
TEST_F(PerksEffectsTest, PaladinHealRepeatsAndTheAuraLights) {
    Pair p = Place("Goblin Melee", {}, "Paladin", {{"Paladin Heal", 0, 1, 0.1f}});
    // Replaces the ceiling Place has set, so it must come after it. Each heal is then 0.1 x 1000 =
    // 100.
    p.v().MaxHealth = 1000;
    p.v().Health = 500;
    Strike(p, false);  // 100
    Frames(1);
    // The aura is the second child of the visual root.
    GameObject* aura = p.victim->transform().GetChild(0)->transform().GetChild(1);
    EXPECT_EQ(aura->GetComponent<engine::Animator>()->currentStateName(), "On");
    // The blow took 500 down to 400. The first heal comes a second later and brings back 500, the
    // next one 600; the odd extra frame lets the heal land before the reading.
    Frames(61);
    EXPECT_NEAR(p.v().Health, 500, 1e-3);
    Frames(60);
    EXPECT_NEAR(p.v().Health, 600, 1e-3);
    // A heal of 100 would reach 1090, so this reading shows the clamp.
    p.v().Health = 990;
    Frames(61);
    EXPECT_NEAR(p.v().Health, 1000, 1e-3) << "clamped to the ceiling";
    // The heal started by the first blow keeps its rhythm, and its next round brings 900 back to
    // 1000.
    Strike(p, false);
    EXPECT_NEAR(p.v().Health, 900, 1e-3) << "a second blow does not start a second heal";
    Frames(61);
    EXPECT_NEAR(p.v().Health, 1000, 1e-3);
    Clear(p);
}

}  // namespace
}  // namespace game
