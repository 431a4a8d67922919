// What a projectile does when it arrives: it lands its shooter's blow through the blow pipeline
// as a projectile blow, spends a hit per unit struck (also when the blow was blocked), strikes
// each unit at most once however many hits "Piercing Shell" gave it, is stopped by a raised
// shield only when it is an enemy's, goes after 7 seconds if it never arrives, and still lands
// its blow after its shooter has died and the shooter's record has been removed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/core/random.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/box_collider.h"
#include "engine/time/time.h"
#include "tests/game/battle/units/shell_lane_fixture.h"

namespace game {
namespace {

using engine::GameObject;

class ShellHitsTest : public testing::ShellLaneTest {
protected:
    // Frames until `done` holds (at most `limit`); false if it never did.
    template <class Done>
    bool FramesUntil(Done done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    static float X(const GameObject& o) { return o.transform().position().x; }
};

// An archer on a real lane: it stops, its attack's strike event fires an arrow, the arrow flies
// toward +x frame by frame and lands the archer's blow as a projectile blow, which is what the
// victim's projectile perks answer and what "Parry Stun" ignores.
TEST_F(ShellHitsTest, AnArrowFliesHitsAndLandsAProjectileBlow) {
    struct Case {
        const char* name;
        std::vector<Perks> defence;
        float taken;  // share of the archer's damage the victim loses
        int shellHits, shellBlocks;
    };
    const Case cases[] = {
        {"no defence", {}, 1, 1, 0},
        {"Shell Reduce 0.5", {{"Shell Reduce", 0, 0, 0.5f}}, 0.5f, 1, 0},
        {"Shell Block", {{"Shell Block", 100, 0, 0}}, 0, 0, 1},
        {"Parry Stun (melee only)", {{"Parry Stun", 100, 2, 0}}, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UnitManager& archer = Unit(Spawn(Shooter("Archer"), -1.5f));
        UnitManager& victim = Unit(Spawn(Target("Goblin Melee", c.defence), 0.5f));
        const int hitsBefore = ShellHitEffects(), blocksBefore = ShellBlockEffects();
        ASSERT_TRUE(FramesUntil([&] { return !Shells().empty(); })) << "the archer shoots";
        EXPECT_TRUE(archer.enemy.get() == &victim) << "it shot at the unit it engaged";
        ShellManager* arrow = Shells().front();
        const engine::ObjectId arrowId = arrow->gameObject().id();
        std::vector<float> xs;
        while (engine::object_registry::Resolve(arrowId) && xs.size() < 60) {
            xs.push_back(X(arrow->gameObject()));
            Frames(1);
        }
        ASSERT_GE(xs.size(), 2u) << "it flies for a few frames before it arrives";
        for (size_t i = 1; i < xs.size(); ++i) EXPECT_GT(xs[i], xs[i - 1]);
        EXPECT_EQ(engine::object_registry::Resolve(arrowId), nullptr) << "its one hit is spent";
        EXPECT_NEAR(victim.MaxHealth - victim.Health, archer.Damage * c.taken, testing::kHealthTolerance);
        EXPECT_EQ(ShellHitEffects() - hitsBefore, c.shellHits);
        EXPECT_EQ(ShellBlockEffects() - blocksBefore, c.shellBlocks);
        EXPECT_FALSE(Fight(archer.gameObject()).IsStunned) << "no parry against projectiles";
        scene().Destroy(archer.gameObject());
        scene().Destroy(victim.gameObject());
        ClearShells();
        engine::Time::SetTimeScale(1);
    }
}

TEST_F(ShellHitsTest, PiercingShellSetsTheHitCount) {
    struct Case {
        float chance, value;
        int hits;
    };
    const Case cases[] = {{100, 3, 3}, {100, 2.9f, 2}, {100, 1, 1}, {0, 3, 1}, {100, 1e12f, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE("chance " + std::to_string(c.chance) + " value " + std::to_string(c.value));
        UnitManager& g = Place(Shooter("Gunslinger", {{"Piercing Shell", c.chance, 0, c.value}}), 0);
        g.SpawnShell();
        ASSERT_EQ(Shells().size(), 1u);
        EXPECT_EQ(Shells().front()->Health, c.hits);
        ClearShells();
        scene().Destroy(g.gameObject());
        Frames(1);
    }
}

// With hits left a projectile strikes the next unit in its way, but never one it has struck
// before, even when that unit is put in its way again; at 0 hits it is gone.
TEST_F(ShellHitsTest, APiercingShotStrikesEachUnitOnce) {
    UnitManager& g = Place(Shooter("Gunslinger", {{"Piercing Shell", 100, 0, 3}}), 0);
    UnitManager& first = Place(Target("Goblin Melee"), 1.5f);
    UnitManager& second = Place(Target("Skeleton Melee"), 4.5f);
    g.SpawnShell();
    ShellManager& bullet = *Shells().front();
    const engine::ObjectId id = bullet.gameObject().id();
    ASSERT_TRUE(FramesUntil([&] { return first.Health < first.MaxHealth; }, 60));
    EXPECT_NEAR(first.MaxHealth - first.Health, g.Damage, testing::kHealthTolerance);
    EXPECT_EQ(bullet.Health, 2);
    EXPECT_TRUE(bullet.enemy.get() == &first);

    // The struck unit steps into the bullet's way again: it is not struck twice.
    Frames(3);
    first.transform().SetPosition({X(bullet.gameObject()) + 0.6f, testing::kLaneY[1], 0});
    Frames(6);
    EXPECT_NEAR(first.MaxHealth - first.Health, g.Damage, testing::kHealthTolerance);
    EXPECT_EQ(bullet.Health, 2);

    ASSERT_TRUE(FramesUntil([&] { return second.Health < second.MaxHealth; }, 60));
    EXPECT_NEAR(second.MaxHealth - second.Health, g.Damage, testing::kHealthTolerance);
    EXPECT_EQ(bullet.Health, 1);
    EXPECT_NE(engine::object_registry::Resolve(id), nullptr) << "one hit left";
}

TEST_F(ShellHitsTest, AShotIsGoneAtZeroHitsOrSevenSecondsAfterItStarted) {
    // Two units, one hit: the first spends it, the second is never touched.
    UnitManager& a = Place(Shooter("Archer"), 0);
    UnitManager& near = Place(Target("Goblin Melee"), 1.5f);
    UnitManager& far = Place(Target("Goblin Melee"), 3.0f);
    a.SpawnShell();
    const engine::ObjectId hitter = Shells().front()->gameObject().id();
    ASSERT_TRUE(FramesUntil([&] { return !engine::object_registry::Resolve(hitter); }, 60));
    EXPECT_LT(near.Health, near.MaxHealth);
    Frames(30);
    EXPECT_EQ(far.Health, far.MaxHealth);

    // A shot into the empty lane flies on until 7 seconds after its first tick.
    scene().Destroy(near.gameObject());
    scene().Destroy(far.gameObject());
    Frames(1);
    engine::Time::SetTimeScale(1);
    a.SpawnShell();
    const engine::ObjectId stray = Shells().front()->gameObject().id();
    Frames(7 * 60 - 1);
    EXPECT_NE(engine::object_registry::Resolve(stray), nullptr);
    Frames(2);
    EXPECT_EQ(engine::object_registry::Resolve(stray), nullptr);
}

// A dark slime's upward spike crosses the lanes: an ally on the lane above, straight over it,
// takes the slime's blow.
TEST_F(ShellHitsTest, ADarkSlimeOnTheMiddleLaneHitsAnAllyOnTheLaneAbove) {
    UnitManager& slime = Place(Shooter("Dark Slime"), 0, 1);
    UnitManager& above = Place(Target("Warrior"), 0, 0);
    slime.SpawnShell();
    ASSERT_TRUE(FramesUntil([&] { return above.Health < above.MaxHealth; }, 60));
    EXPECT_NEAR(above.MaxHealth - above.Health, slime.Damage, testing::kHealthTolerance);
}

// The front edge (toward +x) of a shape on an ally, in world units.
float FrontEdge(const GameObject& o) {
    const auto& box = *o.GetComponent<engine::BoxCollider>();
    const float sx = o.transform().lossyScale().x;
    return o.transform().position().x + (box.offset.x + box.size.x / 2) * sx;
}

GameObject* ShieldOf(UnitManager& bearer) {
    for (GameObject* c : bearer.unit_wrapper->transform().children())
        if (c->CompareTag("Shield")) return c;
    return nullptr;
}

// A shot from ahead meets the raised shield no later than the body behind it only when the
// shield's shape reaches at least as far forward as the body's (contacts begun in one frame are
// settled shield first); otherwise it strikes the bearer before it ever touches the shield.
TEST_F(ShellHitsTest, TheShieldStandsInFrontOfItsBearer) {
    UnitManager& shieldman = Place(Target("Shieldman"), 0);
    GameObject* shield = ShieldOf(shieldman);
    ASSERT_NE(shield, nullptr);
    EXPECT_GE(FrontEdge(*shield), FrontEdge(shieldman.gameObject()))
        << "the guard's shape stands behind the front of its bearer's body";
}

// A raised shield stops an enemy's shot with a "Shell Hit" and no damage; lowered, the shot
// lands; an ally's shot flies through a raised shield to the enemy behind it.
TEST_F(ShellHitsTest, ARaisedShieldStopsEnemyShotsOnly) {
    UnitManager& shieldman = Place(Target("Shieldman"), 0);
    GameObject* shield = ShieldOf(shieldman);
    ASSERT_NE(shield, nullptr);
    // The shield's place is the template's business (the test above); here it stands just in
    // front of the body, so only the rule of the shot is judged.
    shield->transform().localPosition.x += FrontEdge(shieldman.gameObject()) - FrontEdge(*shield) + 0.02f;
    auto raise = [&](bool up) {
        shieldman.animator->SetBool("block", up);
        ASSERT_TRUE(FramesUntil([&] { return shield->activeInHierarchy() == up; }, 30));
    };

    UnitManager& goblin = Place(Shooter("Goblin Range"), 2.5f);
    raise(true);
    int effects = ShellHitEffects();
    goblin.SpawnShell();
    const engine::ObjectId blocked = Shells().front()->gameObject().id();
    ASSERT_TRUE(FramesUntil([&] { return !engine::object_registry::Resolve(blocked); }, 60));
    Frames(10);
    EXPECT_EQ(shieldman.Health, shieldman.MaxHealth);
    EXPECT_EQ(ShellHitEffects() - effects, 1) << "the shield's spark";

    raise(false);
    goblin.SpawnShell();
    const engine::ObjectId landed = Shells().front()->gameObject().id();
    ASSERT_TRUE(FramesUntil([&] { return !engine::object_registry::Resolve(landed); }, 60));
    EXPECT_NEAR(shieldman.MaxHealth - shieldman.Health, goblin.Damage, testing::kHealthTolerance);
    scene().Destroy(goblin.gameObject());
    Frames(1);

    // An ally's arrow from behind the shieldman passes its raised shield.
    raise(true);
    const float shieldmanHealth = shieldman.Health;
    UnitManager& archer = Place(Shooter("Archer"), -2.0f);
    UnitManager& enemy = Place(Target("Goblin Melee"), 1.8f);
    effects = ShellHitEffects();
    archer.SpawnShell();
    const engine::ObjectId passed = Shells().front()->gameObject().id();
    ASSERT_TRUE(FramesUntil([&] { return !engine::object_registry::Resolve(passed); }, 60));
    EXPECT_NEAR(enemy.MaxHealth - enemy.Health, archer.Damage, testing::kHealthTolerance);
    EXPECT_EQ(shieldman.Health, shieldmanHealth);
    EXPECT_EQ(ShellHitEffects() - effects, 1) << "the hit on the enemy";
}

// The shooter dies as its arrow leaves and its record is removed 4 seconds later; the arrow,
// which lives 7, meets a unit after that and still lands the shooter's blow: its damage and
// perks (a sure critical hit), its knock-back toward +x, and a slow-motion that ends.
TEST_F(ShellHitsTest, AShotLandsAfterItsShooterIsRemoved) {
    const GameObject& tmpl = Variant("Archer", [](UnitData& d) {
        d.Perks = {{"Critical Hit", 100, 0, 2}};
        d.move_speed = 0;
        d.punch_chance = 99;
        d.punch_strength = 5;
        d.slow_strength = 0.5f;
        d.slow_frames = 2;
    });
    UnitManager& archer = Place(tmpl, -6);
    const float damage = archer.Damage;
    const engine::Ref<UnitManager> shooter = archer;
    archer.SpawnShell();
    ShellManager& arrow = *Shells().front();
    archer.Death();
    Frames(static_cast<int>(4.5f * 60));
    ASSERT_EQ(shooter.get(), nullptr) << "the shooter's record is gone";
    ASSERT_EQ(arrow.shell_owner.get(), nullptr);

    const GameObject& pushable = Variant("Goblin Melee", [](UnitData& d) {
        d.Perks = {};
        d.health = 5000;
        d.damage = 0;
        d.move_speed = 0;
        d.canBePushed = true;
    });
    UnitManager& victim = Unit(Spawn(pushable, X(arrow.gameObject()) + 1.0f));
    ASSERT_TRUE(FramesUntil([&] { return victim.Health < victim.MaxHealth; }, 30));
    EXPECT_NEAR(victim.MaxHealth - victim.Health, damage * 2, testing::kHealthTolerance) << "damage and critical hit";
    EXPECT_GT(victim.gameObject().GetComponent<engine::RigidBody>()->velocity().x, 0) << "pushed toward +x";
    EXPECT_EQ(engine::Time::timeScale(), 0.5f) << "the blow's slow-motion";
    Frames(3);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "and its end";
    EXPECT_EQ(ShellHitEffects(), 1);
    Frames(1);
    EXPECT_TRUE(Shells().empty()) << "the hit spent it, stand-in and all";
}

}  // namespace
}  // namespace game
