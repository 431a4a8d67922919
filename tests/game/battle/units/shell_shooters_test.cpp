// How each kind of shooter fires: which projectile, from which fire points, how many per attack,
// how fast and where they fly; the gunslinger's alternating guns and its extra sound, the ninja's
// three throws of three spinning shurikens before it turns to melee, the dark slime's three
// spikes, and the necromancer's undead in place of a shot.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "content/units/projectile_templates.h"
#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/physics/box_collider.h"
#include "engine/render/sprite_renderer.h"
#include "game/battle/units/additional_units_spawner.h"
#include "game/battle/units/collision_categories.h"
#include "game/presentation/shuriken_spin_animation.h"
#include "tests/game/battle/units/shell_lane_fixture.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec2;

constexpr float kFrame = 1.0f / 60;

class ShellShootersTest : public testing::ShellLaneTest {
protected:
    static Vec2 At(const GameObject& o) { return o.transform().position().xy(); }
    static Vec2 FirePoint(UnitManager& u, size_t i) { return At(*u.fire_points.at(i).get()); }
    // One key per object ever made (the generation tells a reused slot apart).
    static uint64_t Key(const ShellManager* s) {
        const engine::ObjectId id = s->gameObject().id();
        return (static_cast<uint64_t>(id.index) << 32) | id.generation;
    }
};

// One table over the shooter kinds of the content: the projectile each fires, the fire points
// two attacks in a row use, and the first frame of flight (speed, direction, turn).
TEST_F(ShellShootersTest, EveryShooterKindFiresItsOwnWay) {
    struct Motion {
        float dx, dy;    // per frame, world units
        float rotation;  // degrees after the frame
    };
    struct Case {
        const char* unit_class;
        std::vector<std::vector<int>> firePoints;  // per attack, per projectile
        std::vector<Motion> motion;                // per projectile of one attack
    };
    auto straight = [](float speed, int dir) { return std::vector<Motion>{{dir * speed * kFrame, 0, 0}}; };
    const float v10 = 10 * kFrame;
    // The shuriken spin: the angle falls by 10 x frame time, 150 degrees per unit; ids 1 and 2
    // drift 0.04 up and down.
    const float spin = -10 * kFrame * 150;
    const Case cases[] = {
        {"Archer", {{0}, {0}}, straight(15, +1)},
        {"Elf Maiden", {{0}, {0}}, straight(13, +1)},
        {"Megumi", {{0}, {0}}, straight(15, +1)},
        {"Turret", {{0}, {0}}, straight(16, +1)},
        {"Gunslinger", {{0}, {1}}, straight(15, +1)},
        {"Ninja", {{0, 0, 0}, {0, 0, 0}},
         {{11 * kFrame, 0, spin}, {11 * kFrame, 0.04f, spin}, {11 * kFrame, -0.04f, spin}}},
        {"Gunman", {{0}, {0}}, straight(17, -1)},
        {"Goblin Range", {{0}, {0}}, straight(15, -1)},
        {"Skeleton Range", {{0}, {0}}, straight(15, -1)},
        {"Snake Range", {{0}, {0}}, straight(15, -1)},
        {"Spider Range", {{0}, {0}}, straight(15, -1)},
        {"Snowguy Range", {{0}, {0}}, straight(13, -1)},
        {"Mutant", {{0}, {0}}, straight(13, -1)},
        {"Witch", {{0}, {0}}, straight(11, -1)},
        {"Dark Slime", {{0, 1, 2}, {0, 1, 2}}, {{-v10, 0, 0}, {0, v10, -90}, {v10, 0, -180}}},
        {"Necromancer", {{}, {}}, {}},
    };
    std::set<std::string> covered;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit_class);
        covered.insert(c.unit_class);
        const UnitData& data = *testing::ShippedUnits().FindUnitData(c.unit_class);
        UnitManager& shooter = Place(Shooter(c.unit_class), 0);
        for (const std::vector<int>& points : c.firePoints) {
            const auto before = Shells();
            shooter.SpawnShell();
            const auto made = NewShells(before);
            ASSERT_EQ(made.size(), points.size());
            std::vector<Vec2> start;
            for (size_t k = 0; k < made.size(); ++k) {
                ShellManager& s = *made[k];
                EXPECT_EQ(s.gameObject().name(), data.shell_prefab) << "its own projectile";
                EXPECT_EQ(s.isAlly, shooter.isAlly);
                EXPECT_EQ(s.shooter_kind.name(), c.unit_class);
                EXPECT_EQ(s.shell_owner.get(), &shooter);
                EXPECT_EQ(s.spike_id, c.unit_class == std::string("Dark Slime") ? static_cast<int>(k) + 1 : 0);
                const Vec2 from = FirePoint(shooter, static_cast<size_t>(points[k]));
                EXPECT_NEAR(At(s.gameObject()).x, from.x, 1e-4f) << "fire point " << points[k];
                EXPECT_NEAR(At(s.gameObject()).y, from.y, 1e-4f) << "fire point " << points[k];
                start.push_back(At(s.gameObject()));
            }
            Frames(1);
            for (size_t k = 0; k < made.size(); ++k) {
                SCOPED_TRACE("projectile " + std::to_string(k));
                const GameObject& o = made[k]->gameObject();
                EXPECT_NEAR(At(o).x - start[k].x, c.motion[k].dx, 1e-4f);
                EXPECT_NEAR(At(o).y - start[k].y, c.motion[k].dy, 1e-4f);
                EXPECT_NEAR(o.transform().rotation(), c.motion[k].rotation, 1e-3f);
                EXPECT_EQ(o.transform().position().z, 0) << "flies at depth 0";
            }
            ClearShells();
        }
        scene().Destroy(shooter.gameObject());
        Frames(1);
    }
    // Every ranged kind of the content is in the table.
    for (std::string_view kind : testing::ShippedUnits().UnitClasses())
        if (!testing::ShippedUnits().FindUnitData(kind)->isMelee) {
            EXPECT_TRUE(covered.count(std::string(kind))) << kind << " fires untested";
        }
}

TEST_F(ShellShootersTest, SpeedTableByShooterClass) {
    struct Case {
        const char* unit_class;
        float speed;
    };
    const Case cases[] = {{"Dark Slime", 10}, {"Witch", 11},      {"Ninja", 11},  {"Mutant", 13},
                          {"Snowguy Range", 13}, {"Elf Maiden", 13}, {"Turret", 16}, {"Gunman", 17},
                          {"Archer", 15},     {"Gunslinger", 15}, {"", 15},       {"Some Other Kind", 15}};
    for (const Case& c : cases) EXPECT_EQ(ShellManager::SpeedOf(UnitKind::Of(c.unit_class)), c.speed) << c.unit_class;
}

// Every projectile name has a template: a sensor that meets nothing until its shooter gives it
// a side, a picture of its own, and the projectile behaviour.
TEST_F(ShellShootersTest, ProjectileTemplatesHaveAShapeAndAPictureOfTheirOwn) {
    std::vector<engine::Sprite> pictures;
    for (std::string_view name : content::ProjectileNames()) {
        SCOPED_TRACE(std::string(name));
        const GameObject* t = content::FindProjectileTemplate(name);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->name(), name);
        EXPECT_NE(t->GetComponent<ShellManager>(), nullptr);
        const auto* box = t->GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->maskBits, 0) << "meets nothing before it is fired";
        EXPECT_GT(box->size.x, 0);
        const auto* picture = t->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(picture->sprite.valid());
        for (const engine::Sprite& other : pictures) EXPECT_FALSE(other == picture->sprite);
        pictures.push_back(picture->sprite);
    }
    EXPECT_EQ(content::FindProjectileTemplate(""), nullptr);
    EXPECT_EQ(content::FindProjectileTemplate("Cannonball"), nullptr);
    // Every projectile the content names exists.
    for (std::string_view kind : testing::ShippedUnits().UnitClasses()) {
        const UnitData& d = *testing::ShippedUnits().FindUnitData(kind);
        if (!d.shell_prefab.empty()) {
            EXPECT_NE(content::FindProjectileTemplate(d.shell_prefab), nullptr) << kind;
        }
    }
}

// The side comes with the shot: an ally's meets enemy units, an enemy's ally units and shields,
// and an enemy's picture is mirrored to point where it flies.
TEST_F(ShellShootersTest, TheShotTakesItsShootersSide) {
    for (const char* kind : {"Archer", "Goblin Range"}) {
        SCOPED_TRACE(kind);
        UnitManager& shooter = Place(Shooter(kind), 0);
        shooter.SpawnShell();
        ShellManager& s = *Shells().back();
        const auto& box = *s.gameObject().GetComponent<engine::BoxCollider>();
        EXPECT_EQ(box.categoryBits, shooter.isAlly ? collision::kAllyShell : collision::kEnemyShell);
        EXPECT_EQ(box.maskBits, shooter.isAlly ? collision::kAllyShellMask : collision::kEnemyShellMask);
        EXPECT_EQ(s.gameObject().GetComponent<engine::SpriteRenderer>()->flipX, !shooter.isAlly);
        EXPECT_EQ(s.Health, 1);
        ClearShells();
        scene().Destroy(shooter.gameObject());
        Frames(1);
    }
}

// Four shots: fire points 0, 1, 0, 1, and the attack sound again after the second and fourth.
TEST_F(ShellShootersTest, GunslingerAlternatesGunsAndSoundsEverySecondShot) {
    AddSound(true);
    UnitManager& g = Place(Shooter("Gunslinger"), 0);
    const std::string sound = testing::ShippedUnits().FindUnitData("Gunslinger")->hit_sfx;
    platform.nullMixer().ClearPlayed();
    const int expectedPoint[] = {0, 1, 0, 1};
    const int expectedSounds[] = {0, 1, 1, 2};
    for (int shot = 0; shot < 4; ++shot) {
        SCOPED_TRACE("shot " + std::to_string(shot + 1));
        const auto before = Shells();
        g.SpawnShell();
        const auto made = NewShells(before);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_NEAR(At(made[0]->gameObject()).x, FirePoint(g, static_cast<size_t>(expectedPoint[shot])).x, 1e-4f);
        EXPECT_NEAR(At(made[0]->gameObject()).y, FirePoint(g, static_cast<size_t>(expectedPoint[shot])).y, 1e-4f);
        EXPECT_EQ(g.gunslinger_shot, (shot + 1) % 2);
        Frames(1);  // the mixer hears of one-shots at the end of the frame
        EXPECT_EQ(Played(sound), expectedSounds[shot]);
    }
    // The two guns are apart, or the alternation would not show.
    EXPECT_GT(std::abs(FirePoint(g, 0).y - FirePoint(g, 1).y) + std::abs(FirePoint(g, 0).x - FirePoint(g, 1).x), 0.01f);
}

// A ninja in a real fight: three attacks of three shurikens (ids 0, 1, 2, heard when sound is
// on), then it puts its pieces away, clears "range" and strikes in melee with its own damage.
TEST_F(ShellShootersTest, NinjaThrowsNineShurikensThenFightsInMelee) {
    AddSound(true);
    platform.nullMixer().ClearPlayed();
    GameObject& ninjaObject = Spawn(Shooter("Ninja"), -2.0f);
    UnitManager& target = Unit(Spawn(Target("Goblin Melee"), 0.5f));
    UnitManager& ninja = Unit(ninjaObject);
    std::set<uint64_t> seen;
    std::vector<int> ids;
    int thrownWhenMelee = -1;
    for (int frame = 0; frame < 600 && thrownWhenMelee < 0; ++frame) {
        Frames(1);
        for (ShellManager* s : Shells()) {
            if (!seen.insert(Key(s)).second) continue;
            EXPECT_EQ(s->gameObject().name(), "Shuriken");
            const auto* spin = s->gameObject().GetComponent<ShurikenSpinAnimation>();
            ASSERT_NE(spin, nullptr);
            ids.push_back(spin->shuriken_id);
        }
        if (ninja.isMelee) thrownWhenMelee = static_cast<int>(seen.size());
    }
    ASSERT_EQ(thrownWhenMelee, 9);
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 0, 1, 2, 0, 1, 2}));
    EXPECT_EQ(ninja.ninja_throws, 0);
    EXPECT_EQ(Played("shuriken_whirr"), 9) << "each shuriken's own throw sound";

    GameObject& visual = *ninja.unit_wrapper.get();
    for (const engine::Ref<GameObject>& shuriken : ninja.shurikens) {
        ASSERT_NE(shuriken.get(), nullptr);
        EXPECT_FALSE(shuriken->activeSelf());
    }
    for (const GameObject* part : visual.transform().children()) {
        if (!part->CompareTag("BodyPart")) continue;
        EXPECT_TRUE(part->activeSelf()) << part->name() << ": only the two ranged pieces go";
    }
    EXPECT_FALSE(ninja.animator->GetBool("range"));
    EXPECT_EQ(ninja.audio_s->volume, 1.0f);

    // Let the last shurikens land or fly off, then the next blow is a melee one of its damage.
    Frames(60);
    const float before = target.Health;
    const size_t shurikens = seen.size();
    float delta = 0;
    for (int frame = 0; frame < 300 && delta == 0; ++frame) {
        Frames(1);
        delta = before - target.Health;
        for (ShellManager* s : Shells()) seen.insert(Key(s));
    }
    EXPECT_NEAR(delta, ninja.Damage, testing::kHealthTolerance);
    EXPECT_EQ(seen.size(), shurikens) << "no shuriken after the third throw";
}

// Shuriken spin on its own: the straight one keeps its height; sound off means a silent throw.
TEST_F(ShellShootersTest, ShurikenSpinDriftsOnlyTheOuterTwoAndIsSilentWithSoundOff) {
    AddSound(false);
    platform.nullMixer().ClearPlayed();
    UnitManager& ninja = Place(Shooter("Ninja"), 0);
    ninja.SpawnShell();
    const auto made = Shells();
    ASSERT_EQ(made.size(), 3u);
    const float y0 = At(made[0]->gameObject()).y;
    Frames(10);
    EXPECT_NEAR(At(made[0]->gameObject()).y, y0, 1e-5f);
    EXPECT_NEAR(At(made[1]->gameObject()).y, y0 + 0.4f, 1e-4f);
    EXPECT_NEAR(At(made[2]->gameObject()).y, y0 - 0.4f, 1e-4f);
    EXPECT_NEAR(made[0]->gameObject().GetComponent<ShurikenSpinAnimation>()->angle, -10 * 10 * kFrame, 1e-4f);
    EXPECT_EQ(Played("shuriken_whirr"), 0);
}

// An ally necromancer raises two undead, one behind and one ahead, and fires nothing.
TEST_F(ShellShootersTest, NecromancerRaisesTwoUndeadInsteadOfShooting) {
    AdditionalUnitsSpawner& spawner = scene().CreateObject("Spawner").AddComponent<AdditionalUnitsSpawner>();
    spawner.undead = const_cast<GameObject*>(content::FindUnitTemplate("Undead"));
    UnitManager& necro = Place(Shooter("Necromancer"), 1.0f);
    const Vec2 at = At(necro.gameObject());
    const size_t before = scene().roots().size();
    necro.SpawnShell();
    EXPECT_TRUE(Shells().empty());
    std::vector<Vec2> raised;
    for (GameObject* o : scene().roots())
        if (o->name() == "Undead") raised.push_back(At(*o));
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_EQ(scene().roots().size(), before + 2);
    EXPECT_NEAR(raised[0].x, at.x - 1, 1e-4f);
    EXPECT_NEAR(raised[1].x, at.x + 2, 1e-4f);
    EXPECT_NEAR(raised[0].y, at.y, 1e-4f);
    EXPECT_NEAR(raised[1].y, at.y, 1e-4f);
}

}  // namespace
}  // namespace game
