// A unit from its first tick to its removal, on real templates and frame by frame: walking,
// engagement, the attack cycle on the strike event, death and its reward, removal, and the hit
// slow-motion that must always end.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/time/time.h"
#include "game/battle/units/hit_slow_motion.h"
#include "tests/game/battle/lane_fixture.h"

namespace game {
namespace {

using engine::GameObject;
constexpr float kFrame = 1.0f / 60.0f;

class UnitLifecycleTest : public testing::LaneTest {
protected:
    // A kind with its perks, knock-back and slow-motion taken out, so only the rules under test act.
    const GameObject& Plain(std::string_view kind) {
        return Variant(kind, [](UnitData& d) {
            d.Perks.clear();
            d.punch_strength = 0;
            d.slow_strength = 1;
        });
    }
    static float StrikeTime(GameObject& unit) {
        const auto* anim = unit.transform().GetChild(0)->GetComponent<engine::Animator>();
        const auto& c = *anim->controller();
        for (const auto& e : c.states()[static_cast<size_t>(c.FindState("Attack"))].clip->events())
            if (e.message.name() == "StartAttack") return e.time;
        return -1;
    }
    static float X(GameObject& o) { return o.transform().position().x; }
};

// Two melee units walk toward each other, stop on contact and trade blows, each landing on the
// strike event of its attack animation; attacks restart AttackSpeed after the last start; the
// survivor walks on.
TEST_F(UnitLifecycleTest, TwoMeleeUnitsMeetTradeBlowsOnTheStrikeEventAndTheSurvivorWalksOn) {
    GameObject& ally = Spawn(Plain("Warrior"), -2.0f);
    GameObject& enemy = Spawn(Plain("Goblin Melee"), 2.0f);
    Frames(1);
    UnitManager& a = Unit(ally);
    UnitManager& e = Unit(enemy);
    ASSERT_GT(a.Health, e.Damage * 3) << "the warrior must survive this fight";

    float lastAllyX = X(ally), lastEnemyX = X(enemy);
    std::vector<double> attackStarts, blowsOnEnemy, blowsOnAlly;
    bool wasCooling = false;
    float enemyHealth = e.Health, allyHealth = a.Health;
    int walkingFramesBeforeContact = 0, framesEngaged = 0;
    int frame = 0;
    for (; frame < 900 && !e.IsDead; ++frame) {
        Frames(1);
        const double now = engine::Time::time();
        const bool cooling = Fight(ally).attackCD;
        if (cooling && !wasCooling) attackStarts.push_back(now);
        wasCooling = cooling;
        if (e.Health < enemyHealth) blowsOnEnemy.push_back(now);
        if (a.Health < allyHealth) blowsOnAlly.push_back(now);
        enemyHealth = e.Health;
        allyHealth = a.Health;
        if (e.IsDead) break;  // its contact ended in this frame's tick, after the warrior's
        if (!a.enemy.get()) {
            // Walking: allies toward +x, enemies toward -x, at their own speed.
            EXPECT_NEAR(X(ally) - lastAllyX, a.MoveSpeed * kFrame, 1e-4) << "frame " << frame;
            EXPECT_NEAR(X(enemy) - lastEnemyX, -e.MoveSpeed * kFrame, 1e-4) << "frame " << frame;
            ++walkingFramesBeforeContact;
        } else {
            EXPECT_EQ(a.enemy.get(), &e);
            EXPECT_EQ(e.enemy.get(), &a);
            EXPECT_FLOAT_EQ(X(ally), lastAllyX) << "an engaged unit stands still";
            ++framesEngaged;
        }
        lastAllyX = X(ally);
        lastEnemyX = X(enemy);
    }
    ASSERT_TRUE(e.IsDead);
    EXPECT_FALSE(a.IsDead);
    EXPECT_GT(walkingFramesBeforeContact, 60);
    EXPECT_GT(framesEngaged, 60);
    ASSERT_GE(attackStarts.size(), 2u);
    ASSERT_EQ(blowsOnEnemy.size(), attackStarts.size()) << "each attack start lands one blow";
    EXPECT_FALSE(blowsOnAlly.empty()) << "the goblin struck back";

    // Each blow lands at the strike event of the attack it belongs to, not at the attack start.
    const float strike = StrikeTime(ally);
    ASSERT_GT(strike, 3 * kFrame);
    for (size_t i = 0; i < blowsOnEnemy.size(); ++i)
        EXPECT_NEAR(blowsOnEnemy[i] - attackStarts[i], strike, kFrame + 1e-4) << "blow " << i;
    // The next attack starts AttackSpeed after the previous start (the cooldown ends in the
    // routine step, so the next frame's tick starts the attack).
    for (size_t i = 1; i < attackStarts.size(); ++i) {
        const double gap = attackStarts[i] - attackStarts[i - 1];
        EXPECT_GE(gap, a.AttackSpeed - 1e-4) << "attack " << i;
        EXPECT_LE(gap, a.AttackSpeed + kFrame + 1e-4) << "attack " << i;
    }

    // The opponent's contact ends with its death, and the survivor walks on.
    Frames(1);
    EXPECT_EQ(a.enemy.get(), nullptr);
    const float before = X(ally);
    Frames(30);
    EXPECT_NEAR(X(ally) - before, 30 * a.MoveSpeed * kFrame, 1e-3);
}

// Health exactly 0 (or below) dies on the unit's next frame tick, not in the blow; any positive
// health, however small, keeps fighting.
TEST_F(UnitLifecycleTest, ZeroHealthDiesOnTheNextTickAndAnyPositiveHealthKeepsFighting) {
    struct Case {
        float health;
        bool dies;
    };
    const Case cases[] = {{0.0f, true}, {-3.0f, true}, {1e-6f, false}, {0.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        GameObject& ally = Spawn(Plain("Warrior"), -0.2f);
        GameObject& enemy = Spawn(Plain("Goblin Melee"), 0.2f);
        Frames(2);
        ASSERT_EQ(Unit(ally).enemy.get(), &Unit(enemy));
        Unit(enemy).Damage = 0;  // its blows end at the defence step and take nothing
        Unit(ally).Health = c.health;
        EXPECT_FALSE(Unit(ally).IsDead);
        Frames(1);
        EXPECT_EQ(Unit(ally).IsDead, c.dies);
        if (!c.dies) {
            int starts = 0;
            bool was = Fight(ally).attackCD;
            for (int i = 0; i < 150; ++i) {
                Frames(1);
                if (Fight(ally).attackCD && !was) ++starts;
                was = Fight(ally).attackCD;
            }
            EXPECT_FALSE(Unit(ally).IsDead);
            EXPECT_GE(starts, 1);
        }
        scene().Destroy(ally);
        scene().Destroy(enemy);
        Frames(1);
    }
}

TEST_F(UnitLifecycleTest, ABlowThatTakesTheLastHealthLeavesTheVictimAliveUntilItsOwnTick) {
    GameObject& ally = Spawn(Plain("Warrior"), -3.0f);
    GameObject& enemy = Spawn(Plain("Goblin Melee"), 3.0f);
    Frames(1);
    Unit(enemy).Health = Unit(ally).Damage;
    Unit(ally).Attack(false, &Unit(enemy));
    EXPECT_EQ(Unit(enemy).Health, 0.0f);
    EXPECT_FALSE(Unit(enemy).IsDead);
    Frames(1);
    EXPECT_TRUE(Unit(enemy).IsDead);
}

// Killed enemies pay gold into the ledger and experience to the player level, strong kinds more,
// gold drawn before experience; the scripted draws are clamped into the ranges, which shows them.
TEST_F(UnitLifecycleTest, KilledEnemiesPayGoldThenExperienceByTheirStrength) {
    enum class Kill { kHealth, kBleeding };
    struct Case {
        const char* kind;
        Kill by;
        int scriptGold, scriptXp;
        int gold, xp;
    };
    const Case cases[] = {
        {"Goblin Melee", Kill::kHealth, 3, 9, 3, 9},   {"Goblin Melee", Kill::kHealth, 0, 0, 1, 6},
        {"Goblin Melee", Kill::kHealth, 50, 50, 3, 10}, {"Skeleton Range", Kill::kHealth, 2, 7, 2, 7},
        {"Yeti", Kill::kBleeding, 4, 12, 4, 12},       {"Yeti", Kill::kHealth, 0, 0, 2, 8},
        {"Ogre", Kill::kHealth, 50, 50, 5, 14},        {"Giant Spider", Kill::kHealth, 3, 13, 3, 13},
        {"Viper", Kill::kHealth, 5, 8, 5, 8},          {"Minotaur", Kill::kBleeding, 2, 14, 2, 14},
    };
    PlayerLevelManager& level = AddPlayerLevel(5, 0);  // far from a level-up, which empties the bar
    int gold = 0, xp = 0, killed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + (c.by == Kill::kBleeding ? " by bleeding" : ""));
        GameObject& o = Spawn(c.kind, 0);
        Frames(1);
        UnitManager& u = Unit(o);
        engine::Random::ScriptInts({c.scriptGold, c.scriptXp});
        if (c.by == Kill::kBleeding) {
            u.Health = u.MaxHealth * 0.005f;  // less than one bleeding tick
            u.AddEffect(EffectOf("Bleeding"), 1, 0);
            Frames(20);
        } else {
            u.Health = 0;
            Frames(1);
        }
        ASSERT_TRUE(u.IsDead);
        gold += c.gold;
        xp += c.xp;
        ++killed;
        EXPECT_EQ(GlobalStats::GoldEarned(), gold);
        EXPECT_EQ(GlobalStats::EnemiesKilled(), killed);
        EXPECT_EQ(level.current_xp, xp);
        engine::Random::ClearScript();
    }
}

// Removal without dying pays nothing and counts no kill; allies never pay; once dead, every
// further Death, Destroy or Execution does nothing.
TEST_F(UnitLifecycleTest, OnlyTheFirstEndCountsAndOnlyDeathPays) {
    enum End { kDeath, kDestroy, kExecution };
    struct Case {
        const char* kind;
        std::vector<End> ends;
        int kills;
    };
    const Case cases[] = {
        {"Goblin Melee", {kDestroy}, 0},
        {"Goblin Melee", {kExecution}, 0},
        {"Goblin Melee", {kDeath, kDeath}, 1},
        {"Goblin Melee", {kDeath, kDestroy, kExecution}, 1},
        {"Goblin Melee", {kDestroy, kDeath}, 0},
        {"Goblin Melee", {kExecution, kDeath, kDeath}, 0},
        {"Warrior", {kDeath}, 0},
    };
    PlayerLevelManager& level = AddPlayerLevel(1, 0);
    int kills = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind + std::to_string(c.ends.size()) + " ends, first " + std::to_string(c.ends[0]));
        GameObject& o = Spawn(c.kind, 0);
        Frames(1);
        const int goldBefore = GlobalStats::GoldEarned();
        const int xpBefore = level.current_xp;
        for (End end : c.ends) {
            if (end == kDeath) Unit(o).Death();
            if (end == kDestroy) Unit(o).Destroy();
            if (end == kExecution) Unit(o).Execution();
            EXPECT_TRUE(Unit(o).IsDead);
        }
        kills += c.kills;
        EXPECT_EQ(GlobalStats::EnemiesKilled(), kills);
        EXPECT_EQ(GlobalStats::GoldEarned() > goldBefore, c.kills > 0);
        EXPECT_EQ(level.current_xp > xpBefore, c.kills > 0);
        Frames(1);
    }
}

// A dead unit: its visual goes at once, its contacts end (the opponent walks on), its effects stop,
// it does nothing more, and its record goes 4 seconds later, after which every reference reads none.
TEST_F(UnitLifecycleTest, ADisabledUnitLosesItsVisualAtOnceAndItsRecordFourSecondsLater) {
    GameObject& ally = Spawn(Plain("Warrior"), -0.2f);
    GameObject& enemy = Spawn(Plain("Goblin Melee"), 0.2f);
    Frames(2);
    UnitManager& e = Unit(enemy);
    ASSERT_EQ(Unit(ally).enemy.get(), &e);
    e.AddEffect(EffectOf("Poisoned"), 0, 0);
    engine::Ref<UnitManager> record(e);
    engine::Ref<GameObject> visual(enemy.transform().GetChild(0));
    enemy.GetComponent<engine::RigidBody>()->AddImpulse({5, 0});  // a knock-back on the killing blow

    e.Death();
    EXPECT_TRUE(e.IsDead);
    EXPECT_TRUE(Fight(enemy).IsDead);
    EXPECT_FALSE(Fight(enemy).enabled());
    EXPECT_FALSE(enemy.GetComponent<engine::Collider>()->enabled());
    EXPECT_EQ(e.MoveSpeed, 0);
    EXPECT_EQ(Unit(ally).enemy.get(), nullptr) << "the contact ends at once";
    Frames(1);
    EXPECT_EQ(visual.get(), nullptr);
    const float health = e.Health;
    const float x = enemy.transform().position().x;
    Frames(60);
    EXPECT_EQ(e.Health, health) << "the poison stopped with the unit";
    EXPECT_EQ(enemy.transform().position().x, x) << "a dead unit neither walks nor slides";
    EXPECT_GT(Unit(ally).transform().position().x, -0.2f + 0.5f) << "the survivor walked on";
    EXPECT_NE(record.get(), nullptr) << "the record stays readable for a while";
    Frames(3 * 60);
    EXPECT_EQ(record.get(), nullptr);
}

// An opponent that is removed between the start of an attack and its strike event is no opponent
// any more: the strike lands nothing and nothing reaches freed memory (the sanitizers watch).
TEST_F(UnitLifecycleTest, AnOpponentRemovedMidAttackIsNone) {
    GameObject& ally = Spawn(Plain("Warrior"), -0.2f);
    GameObject* enemy = &Spawn(Plain("Goblin Melee"), 0.2f);
    Frames(1);
    for (int i = 0; i < 30 && !Fight(ally).attackCD; ++i) Frames(1);
    ASSERT_TRUE(Fight(ally).attackCD);
    engine::Ref<UnitManager> goblin(Unit(*enemy));
    scene().Destroy(*enemy);
    enemy = nullptr;
    Frames(40);  // past the strike event
    EXPECT_EQ(goblin.get(), nullptr);
    EXPECT_EQ(Unit(ally).enemy.get(), nullptr);
    // The parry that would stun the remembered attacker finds none.
    Unit(ally).fight_manager->attacking_unit = goblin;
    Unit(ally).havePerks = true;
    Fight(ally).PerksNames = {"Parry Stun"};
    Fight(ally).PerkCodes = {Perk::kParryStun};
    Fight(ally).PerksChances = {100};
    Fight(ally).PerksDurations = {1};
    Fight(ally).PerksValues = {0};
    EXPECT_EQ(Fight(ally).CheckDefensivePerks(10, false), 0);
}

// What a held opponent's state means to the holder's tick, whatever way it came to be held: alive
// it stops the walk and lets attacks start; dead but still there it stops the walk and starts
// none; removed (its record freed, the ref still set) it reads as none, and the holder walks on.
TEST_F(UnitLifecycleTest, AHeldOpponentStopsTheWalkWhileItIsThereAndIsFoughtOnlyWhileAlive) {
    enum class Then { StaysAlive, Dies, IsRemoved };
    const struct {
        const char* name;
        Then then;
        bool walks;
        bool attackStarts;
    } cases[] = {
        {"alive", Then::StaysAlive, false, true},
        {"dead but still there", Then::Dies, false, false},
        {"removed", Then::IsRemoved, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Far apart on two lanes: no contact ever gives or takes the opponent.
        GameObject& ally = Spawn(Plain("Warrior"), -4.0f, 0);
        GameObject* foe = &Spawn(Plain("Goblin Melee"), 4.0f, 2);
        Frames(1);
        const engine::Ref<UnitManager> held(Unit(*foe));
        if (c.then == Then::Dies) Unit(*foe).IsDead = true;
        if (c.then == Then::IsRemoved) {
            scene().Destroy(*foe);
            foe = nullptr;
            Frames(1);  // removed at the end of this frame
        }
        Unit(ally).enemy = held;
        const float before = X(ally);
        bool started = false;
        for (int i = 0; i < 10; ++i) {
            Frames(1);
            started = started || Fight(ally).attackCD;
        }
        EXPECT_EQ(X(ally) > before, c.walks);
        EXPECT_EQ(started, c.attackStarts);
        if (c.then == Then::IsRemoved) {
            EXPECT_EQ(Unit(ally).enemy.get(), nullptr);
        }
        scene().Destroy(ally);
        if (foe) scene().Destroy(*foe);
        Frames(1);
    }
}

// ---- hit slow-motion ----

TEST_F(UnitLifecycleTest, ALandedBlowSlowsTheGameForSlowFramesOnlyFromTimeScaleOne) {
    struct Case {
        float startScale;
        float slow_strength;
        int slow_frames;
        std::vector<float> scales;  // time scale of the frames after the blow
    };
    const Case cases[] = {
        {1.0f, 0.3f, 2, {0.3f, 0.3f, 1.0f, 1.0f}},
        {1.0f, 0.5f, 1, {0.5f, 1.0f, 1.0f}},
        {1.0f, 0.3f, 0, {1.0f, 1.0f}},   // no wait at all
        {0.5f, 0.3f, 2, {0.5f, 0.5f, 0.5f, 0.5f}},  // another slow-down is running: left alone
        {0.0f, 0.3f, 2, {0.0f, 0.0f, 0.0f}},  // paused
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("start " + std::to_string(c.startScale) + " frames " + std::to_string(c.slow_frames));
        const GameObject& tmpl = Variant("Warrior", [&](UnitData& d) {
            d.Perks.clear();
            d.punch_strength = 0;
            d.slow_strength = c.slow_strength;
            d.slow_frames = c.slow_frames;
        });
        GameObject& ally = Spawn(tmpl, -3);
        GameObject& enemy = Spawn(Plain("Goblin Melee"), 3);
        Frames(1);
        engine::Time::SetTimeScale(c.startScale);
        Unit(ally).Attack(false, &Unit(enemy));
        for (size_t i = 0; i < c.scales.size(); ++i) {
            Frames(1);
            EXPECT_FLOAT_EQ(engine::Time::deltaTime(), c.scales[i] * kFrame) << "frame " << i + 1;
        }
        engine::Time::SetTimeScale(1);
        scene().Destroy(ally);
        scene().Destroy(enemy);
        Frames(1);
    }
}

// The restore runs on the battle's keeper, so it ends on time even when the unit that struck is
// removed in the same frame, and a scene that goes while the game is slowed takes the slow-down
// with it.
TEST_F(UnitLifecycleTest, SlowMotionEndsEvenWhenItsUnitOrTheSceneGoes) {
    const GameObject& slow = Variant("Warrior", [](UnitData& d) {
        d.Perks.clear();
        d.punch_strength = 0;
        d.slow_strength = 0.3f;
        d.slow_frames = 3;
    });
    GameObject& ally = Spawn(slow, -3);
    GameObject& enemy = Spawn(Plain("Goblin Melee"), 3);
    Frames(1);
    Unit(ally).Attack(false, &Unit(enemy));
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0.3f);
    scene().Destroy(ally);  // the striker goes at the end of this very frame
    Frames(3);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);

    GameObject& second = Spawn(slow, -3);
    Frames(1);
    Unit(second).Attack(false, &Unit(enemy));
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0.3f);
    eng.scenes().LoadSceneNow(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    Frames(5);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

// Overlapping blows do not prolong a running slow-motion: their time-scale test fails.
TEST_F(UnitLifecycleTest, OverlappingBlowsDoNotProlongTheSlowMotion) {
    const GameObject& slow = Variant("Warrior", [](UnitData& d) {
        d.Perks.clear();
        d.punch_strength = 0;
        d.slow_strength = 0.3f;
        d.slow_frames = 2;
    });
    GameObject& ally = Spawn(slow, -3);
    GameObject& enemy = Spawn(Plain("Goblin Melee"), 3);
    Frames(1);
    Unit(ally).Attack(false, &Unit(enemy));
    Frames(1);
    Unit(ally).Attack(false, &Unit(enemy));
    Frames(1);
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.3f * kFrame);
    Frames(1);
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), kFrame);
}

// ---- first tick ----

TEST_F(UnitLifecycleTest, UnitsOfOneKindWalkWithinATenthOfEachOtherAndDrawOnTheirSideOfTheDepth) {
    std::vector<GameObject*> allies, enemies;
    for (int i = 0; i < 40; ++i) {
        allies.push_back(&Spawn("Warrior", -20.0f + static_cast<float>(i) * 0.01f, i % 3));
        enemies.push_back(&Spawn("Goblin Melee", 20.0f, i % 3));
    }
    Frames(1);
    const UnitData& warrior = *testing::ShippedUnits().FindUnitData("Warrior");
    for (GameObject* o : allies) {
        const UnitManager& u = Unit(*o);
        EXPECT_GE(u.BasicMS, warrior.move_speed - 0.05f - 1e-6f);
        EXPECT_LE(u.BasicMS, warrior.move_speed + 0.05f + 1e-6f);
        EXPECT_EQ(u.AttackSpeed, warrior.attack_speed);
        const float z = o->transform().localPosition.z;
        EXPECT_GE(z, 1);
        EXPECT_LT(z, 30);
        EXPECT_EQ(z, std::floor(z));
    }
    for (GameObject* o : enemies) {
        const float z = o->transform().localPosition.z;
        EXPECT_GE(z, -50);
        EXPECT_LT(z, -1);
    }
}

TEST_F(UnitLifecycleTest, FirstTickCopiesTheDefinitionAndItsPerksInOrder) {
    GameObject& o = Spawn("Paladin", 0);
    Frames(1);
    const UnitData& data = *testing::ShippedUnits().FindUnitData("Paladin");
    const UnitManager& u = Unit(o);
    EXPECT_EQ(u.UnitClass, "Paladin");
    EXPECT_TRUE(u.isAlly);
    EXPECT_EQ(u.direction, 1);
    EXPECT_EQ(u.isMelee, data.isMelee);
    EXPECT_EQ(u.CanBePushed, data.canBePushed);
    EXPECT_EQ(u.slow_frames, data.slow_frames);
    EXPECT_EQ(u.punch_chance, data.punch_chance);
    EXPECT_EQ(u.death_particles_colors, data.GetColors());
    EXPECT_EQ(u.clip, u.hit_sfx_clip);
    ASSERT_TRUE(u.havePerks);
    const UnitFightManager& f = Fight(o);
    ASSERT_EQ(f.PerksNames.size(), data.Perks.size());
    ASSERT_EQ(f.PerkCodes.size(), data.Perks.size());
    for (size_t i = 0; i < data.Perks.size(); ++i) {
        EXPECT_EQ(f.PerksNames[i], data.Perks[i].PerkName);
        EXPECT_EQ(f.PerkCodes[i], PerkOf(data.Perks[i].PerkName));
        EXPECT_EQ(f.PerksChances[i], data.Perks[i].PerkChance);
        EXPECT_EQ(f.PerksDurations[i], data.Perks[i].PerkDuration);
        EXPECT_EQ(f.PerksValues[i], data.Perks[i].PerkValue);
    }
    GameObject& plain = Spawn("Goblin Melee", 5);
    Frames(1);
    EXPECT_FALSE(Unit(plain).havePerks);
    EXPECT_EQ(Unit(plain).direction, -1);
}

// Summons take their summoner's level, and a turret stands still, also when slowed, until it
// removes itself 40 seconds after it entered.
TEST_F(UnitLifecycleTest, SummonsTakeTheirSummonersLevelAndATurretNeverWalks) {
    GlobalData::SetInt("Tinker", 4);
    GlobalData::SetInt("Necromancer", 3);
    GameObject& turret = Spawn("Turret", 0);
    GameObject& undead = Spawn("Undead", -5);
    Frames(1);
    EXPECT_EQ(GlobalData::GetInt("Turret"), 4);
    EXPECT_EQ(GlobalData::GetInt("Undead"), 3);
    const UnitData& data = *testing::ShippedUnits().FindUnitData("Turret");
    EXPECT_NEAR(Unit(turret).MaxHealth, ClassicDifficultSystem::CalculateAllyStats(data.health, 4), 1e-3);
    EXPECT_EQ(Unit(turret).BasicMS, 0);
    EXPECT_FALSE(Unit(undead).IsDead);

    const float x = turret.transform().position().x;
    Unit(turret).AddEffect(EffectOf("Sticky Web"), 2, 0.6f);
    EXPECT_EQ(Unit(turret).MoveSpeed, 0);
    Frames(3 * 60);
    EXPECT_EQ(Unit(turret).MoveSpeed, 0) << "also after the slow ended";
    EXPECT_EQ(turret.transform().position().x, x);
    Frames(36 * 60);
    EXPECT_FALSE(Unit(turret).IsDead);
    Frames(60 + 2);
    EXPECT_TRUE(Unit(turret).IsDead);
    EXPECT_EQ(GlobalStats::EnemiesKilled(), 0);
}

}  // namespace
}  // namespace game
