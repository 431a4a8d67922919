// Tap abilities through real touches: finger events at the screen point over a unit reach its
// UnitTouchEvents through the input, the point query and the camera. The Tinker places one
// turret in its life; the Shieldman's shield goes up and down, and two taps restore it exactly.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/battle/units/collision_categories.h"
#include "game/battle/units/unit_touch_events.h"
#include "tests/game/battle/units/ability_fixture.h"

namespace game {
namespace {

using engine::GameObject;

class AbilityTouchTest : public testing::AbilityTest {
protected:
    // A unit on the middle lane, after its first tick.
    GameObject& Ready(std::string_view kind, float x = -3) {
        GameObject& o = Spawn(kind, x);
        Frames(1);
        return o;
    }
    // The Shieldman's shield, the child of its visual root tagged "Shield".
    static GameObject* ShieldOf(GameObject& unit) {
        GameObject* visual = unit.transform().GetChild(0);
        if (!visual) return nullptr;
        for (GameObject* c : visual->transform().children())
            if (c->CompareTag("Shield")) return c;
        return nullptr;
    }
    // Whether a shape tagged "Shield" lies under the world point.
    bool ShieldShapeAt(engine::Vec2 world) {
        for (engine::Collider* c : eng.physics().OverlapPoint(world))
            if (c->gameObject().CompareTag("Shield")) return true;
        return false;
    }
};

TEST_F(AbilityTouchTest, TheAbilityKindsListenForTaps) {
    for (const char* kind : {"Tinker", "Shieldman"}) {
        const GameObject* t = content::FindUnitTemplate(kind);
        ASSERT_NE(t, nullptr);
        const auto* touch = t->GetComponent<UnitTouchEvents>();
        ASSERT_NE(touch, nullptr) << kind;
        EXPECT_EQ(touch->unit_class, kind);
    }
    EXPECT_EQ(content::FindUnitTemplate("Warrior")->GetComponent<UnitTouchEvents>(), nullptr);
}

TEST_F(AbilityTouchTest, ATinkerPlacesOneTurretInItsLife) {
    GameObject& tinker = Ready("Tinker");
    UnitManager& u = Unit(tinker);
    ASSERT_NE(u.turret.get(), nullptr);
    EXPECT_TRUE(u.turret->activeSelf());

    Down(BodyOf(tinker));
    Frames(1);  // the tap lands after the tinker's own step of this frame
    const engine::Vec3 at = tinker.transform().position();
    Up(BodyOf(tinker));
    Frames(1);

    ASSERT_EQ(Spawned().size(), 1u);
    GameObject& turret = *Spawned()[0];
    EXPECT_EQ(turret.name(), "Turret");
    EXPECT_TRUE(turret.CompareTag("Ally"));
    EXPECT_NEAR(turret.transform().position().x, at.x - 0.217f, 1e-4f);
    EXPECT_NEAR(turret.transform().position().y, at.y + 0.12f, 1e-4f);
    EXPECT_EQ(u.turrets, 0);
    EXPECT_FALSE(u.turret->activeSelf()) << "the pack on its back is gone";
    EXPECT_EQ(Unit(turret).UnitClass, "Turret");
    EXPECT_EQ(Unit(turret).MoveSpeed, 0) << "a turret stands where it was put";

    // The second tap, on a tinker with no charge left, does nothing.
    Tap(BodyOf(tinker));
    Tap(BodyOf(tinker));
    EXPECT_EQ(Spawned().size(), 1u);
    EXPECT_EQ(u.turrets, 0);
}

TEST_F(AbilityTouchTest, TwoTapsOnAShieldmanRestoreSpeedAttacksAndKnockBackExactly) {
    GameObject& shieldman = Ready("Shieldman");
    UnitManager& u = Unit(shieldman);
    GameObject* shield = ShieldOf(shieldman);
    ASSERT_NE(shield, nullptr);
    const float speed = u.MoveSpeed;
    ASSERT_GT(speed, 0);
    EXPECT_FALSE(shield->activeInHierarchy());

    Tap(BodyOf(shieldman));
    EXPECT_TRUE(u.animator->GetBool("block"));
    EXPECT_FALSE(u.canAttack);
    EXPECT_FALSE(u.CanBePushed);
    EXPECT_TRUE(u.canAlwaysMove);
    EXPECT_FLOAT_EQ(u.MoveSpeed, speed * 0.25f);
    // The stance's animation shows the shield, and its shape is in the world while it is up.
    EXPECT_TRUE(shield->activeInHierarchy());
    auto* shape = shield->GetComponent<engine::Collider>();
    ASSERT_NE(shape, nullptr);
    EXPECT_TRUE(shape->isActiveAndEnabled());
    EXPECT_EQ(shape->categoryBits, collision::kShield);
    EXPECT_NE(shape->maskBits & collision::kEnemyShell, 0) << "enemy projectiles meet the shield";
    EXPECT_EQ(shape->maskBits & collision::kAllyShell, 0) << "ally projectiles pass it";
    Frames(1);  // the physics step after the stance change places the shape
    const engine::Vec3 s = shield->transform().position();
    EXPECT_TRUE(ShieldShapeAt({s.x, s.y}));

    Tap(BodyOf(shieldman));
    EXPECT_FALSE(u.animator->GetBool("block"));
    EXPECT_TRUE(u.canAttack);
    EXPECT_TRUE(u.CanBePushed);
    EXPECT_FALSE(u.canAlwaysMove);
    EXPECT_EQ(u.MoveSpeed, speed) << "the slow and the boost of 0.75 cancel exactly";
    Frames(1);
    EXPECT_FALSE(shield->activeInHierarchy());
    EXPECT_FALSE(ShieldShapeAt({s.x, s.y}));
}

// Shield up in a fight: the shieldman walks on into the enemy and strikes no more; lowered while
// still in contact, it stops and fights again.
TEST_F(AbilityTouchTest, AShieldmanInContactWalksOnBehindItsShield) {
    const GameObject& dummy = Variant("Goblin Melee", [](UnitData& d) {
        d.damage = 0;
        d.move_speed = 0;
        d.punch_strength = 0;
        d.health = 100000;
        d.Perks.clear();
    });
    const GameObject& shieldmanTemplate = Variant("Shieldman", [](UnitData& d) {
        d.punch_strength = 0;
        d.slow_strength = 1;
        d.Perks.clear();  // its bleeding would go on hurting the goblin behind the shield
    });
    GameObject& shieldman = Spawn(shieldmanTemplate, -1.0f);
    GameObject& goblin = Spawn(dummy, 0.0f);
    Frames(90);
    UnitManager& u = Unit(shieldman);
    ASSERT_EQ(u.enemy.get(), &Unit(goblin)) << "engaged";
    const float engagedAt = shieldman.transform().position().x;
    Frames(30);
    EXPECT_EQ(shieldman.transform().position().x, engagedAt) << "stands while engaged";

    Tap(BodyOf(shieldman));
    Frames(30);  // any attack already under way ends
    const float healthUp = Unit(goblin).Health;
    Frames(90);
    EXPECT_GT(shieldman.transform().position().x, engagedAt) << "walks on with its shield up";
    EXPECT_EQ(Unit(goblin).Health, healthUp) << "no attacks behind the shield";

    Tap(BodyOf(shieldman));
    const float loweredAt = shieldman.transform().position().x;
    Frames(60);
    EXPECT_EQ(shieldman.transform().position().x, loweredAt) << "stops again while in contact";
    EXPECT_LT(Unit(goblin).Health, healthUp) << "fights again";
}

// A real shooter: its shots end on the raised shield; with the shield lowered they land.
TEST_F(AbilityTouchTest, ARaisedShieldStopsEnemyShots) {
    const GameObject& shooter = Variant("Goblin Range", [](UnitData& d) {
        d.move_speed = 0;
        d.punch_strength = 0;
        d.slow_strength = 1;
        d.health = 100000;
        d.Perks.clear();
    });
    const GameObject& bare = Variant("Shieldman", [](UnitData& d) {
        d.Perks.clear();  // no defensive perk of its own may stop a shot
        d.damage = 0;
    });
    GameObject& shieldman = Spawn(bare, -3.0f);
    Frames(1);
    Tap(BodyOf(shieldman));
    ASSERT_FALSE(Unit(shieldman).canAttack);
    Spawn(shooter, -1.2f);
    UnitManager& u = Unit(shieldman);
    Frames(240);
    EXPECT_EQ(u.Health, u.MaxHealth) << "every shot ended on the shield";

    Tap(BodyOf(shieldman));
    Frames(240);
    EXPECT_LT(u.Health, u.MaxHealth) << "shots land once the shield is down";
}

TEST_F(AbilityTouchTest, EveryUnitUnderOneFingerReacts) {
    GameObject& tinker = Ready("Tinker", 0);
    GameObject& shieldman = Spawn("Shieldman", tinker.transform().position().x);
    GameObject& other = Spawn("Shieldman", tinker.transform().position().x);
    Frames(1);
    Tap(BodyOf(shieldman));
    EXPECT_EQ(SpawnedNamed("Turret").size(), 1u);
    EXPECT_FALSE(Unit(shieldman).canAttack);
    EXPECT_FALSE(Unit(other).canAttack);
}

TEST_F(AbilityTouchTest, TwoTouchesBeginningInOneFrameCallTwice) {
    GameObject& shieldman = Ready("Shieldman");
    UnitFightManager& fm = Fight(shieldman);
    Down(BodyOf(shieldman), 1);
    Down(BodyOf(shieldman), 2);
    Frames(1);
    // Raised and lowered in the same frame: both lasting changes were made.
    EXPECT_FLOAT_EQ(fm.ms_slow, 0.75f);
    EXPECT_FLOAT_EQ(fm.ms_bonus, 0.75f);
    EXPECT_TRUE(Unit(shieldman).canAttack);

    // Fingers held down do not tap again; only a new touch does.
    Frames(5);
    EXPECT_FLOAT_EQ(fm.ms_slow, 0.75f);
    Up(BodyOf(shieldman), 1);
    Up(BodyOf(shieldman), 2);
    Frames(2);
    Tap(BodyOf(shieldman), 3);
    EXPECT_FLOAT_EQ(fm.ms_slow, 1.5f);
    EXPECT_FALSE(Unit(shieldman).canAttack);
}

// Touches that must not reach the ability, each on a fresh tinker.
TEST_F(AbilityTouchTest, TapsThatDoNothing) {
    struct Case {
        const char* name;
        void (*prepare)(engine::Scene& scene, GameObject& tinker);
        engine::Vec2 offset;  // from the tinker's body
    };
    const Case cases[] = {
        {"beside the unit", nullptr, {-1.5f, 0}},
        {"a dead unit", [](engine::Scene&, GameObject& tinker) { Unit(tinker).Health = 0; }, {0, 0}},
        {"an executed unit", [](engine::Scene&, GameObject& tinker) { Unit(tinker).Execution(); }, {0, 0}},
        {"over the interface",
         [](engine::Scene& scene, GameObject&) {
             GameObject& canvas = scene.CreateObject("Canvas");
             canvas.AddComponent<engine::ui::Canvas>();
             GameObject& panel = scene.CreateObject("Panel", &canvas);
             auto& rect = panel.AddComponent<engine::ui::RectTransform>();
             rect.SetAnchor({0, 0});
             rect.size = {2560, 1440};
             rect.SetAnchoredPosition({640, 360});
             panel.AddComponent<engine::ui::Image>();
         },
         {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& tinker = Ready("Tinker");
        if (c.prepare) c.prepare(scene(), tinker);
        Frames(1);
        const engine::Vec2 body = BodyOf(tinker);
        Tap({body.x + c.offset.x, body.y + c.offset.y});
        EXPECT_TRUE(Spawned().empty());
        EXPECT_EQ(Unit(tinker).turrets, 1);
        scene().Destroy(tinker);
        Frames(1);
    }
}

}  // namespace
}  // namespace game
