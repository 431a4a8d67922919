// The evasion afterimage: one copy of every live body part, with no parent, facing as the part
// does, drifting away from its side's front at one world unit per second while fading from alpha
// 190 by 4 a frame; it is removed on its 48th frame, whatever became of its unit.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "game/battle/units/unit_evasion_effect.h"
#include "tests/game/battle/lane_fixture.h"

namespace game {
namespace {

using engine::GameObject;

class AbilityEvasionTest : public testing::LaneTest {
protected:
    std::vector<GameObject*> Afterimages() {
        std::vector<GameObject*> out;
        for (GameObject* o : scene().roots())
            if (const auto* e = o->GetComponent<UnitEvasionEffect>(); e && !e->isNew) out.push_back(o);
        return out;
    }
    static std::vector<GameObject*> BodyParts(GameObject& unit) {
        std::vector<GameObject*> out;
        for (GameObject* c : unit.transform().GetChild(0)->transform().children())
            if (c->CompareTag("BodyPart")) out.push_back(c);
        return out;
    }
};

TEST_F(AbilityEvasionTest, AfterimagesAreCopiesOfTheLiveBodyPartsThatDriftBackAndFade) {
    struct Case {
        const char* kind;
        float drift;  // along x per second: away from the side's front
    };
    const Case cases[] = {{"Warrior", -1}, {"Goblin Melee", +1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        GameObject& unit = Spawn(c.kind, 0);
        Frames(20);  // walking: the parts are mid-swing, not at their template pose
        const std::vector<GameObject*> parts = BodyParts(unit);
        ASSERT_FALSE(parts.empty());
        // Where each part is at the moment of the evasion.
        struct Pose {
            engine::Vec3 position;
            float rotation;
            engine::Sprite sprite;
            float localScaleX;
        };
        std::vector<Pose> poses;
        for (GameObject* p : parts)
            poses.push_back({p->transform().position(), p->transform().rotation(),
                             p->GetComponent<engine::SpriteRenderer>()->sprite, p->transform().localScale.x});
        const engine::Vec2 rootScale = unit.transform().localScale;

        Unit(unit).AddEffect(EffectOf("Evasion"));
        std::vector<GameObject*> images = Afterimages();
        ASSERT_EQ(images.size(), parts.size()) << "one per body part";
        for (size_t i = 0; i < images.size(); ++i) {
            GameObject& image = *images[i];
            EXPECT_EQ(image.transform().parent(), nullptr);
            EXPECT_EQ(image.GetComponent<engine::SpriteRenderer>()->sprite, poses[i].sprite);
            EXPECT_NEAR(image.transform().position().x, poses[i].position.x, 1e-4f);
            EXPECT_NEAR(image.transform().position().y, poses[i].position.y, 1e-4f);
            EXPECT_NEAR(image.transform().rotation(), poses[i].rotation, 1e-3f);
            const float sx = poses[i].localScaleX > 0 ? rootScale.x : -rootScale.x;
            EXPECT_EQ(image.transform().localScale.x, sx) << "faces as the part does";
            EXPECT_EQ(image.transform().localScale.y, rootScale.y);
            const auto& e = *image.GetComponent<UnitEvasionEffect>();
            EXPECT_EQ(e.isAlly, c.drift < 0 ? 1 : -1);
            EXPECT_EQ(parts[i]->GetComponent<UnitEvasionEffect>()->current_obj.get(), &e);
        }

        // Frame by frame: alpha 190, 186, ..., 6 over 47 frames, at depth 0, drifting.
        const float x0 = images[0]->transform().position().x;
        for (int frame = 1; frame <= 47; ++frame) {
            Frames(1);
            ASSERT_EQ(Afterimages().size(), parts.size()) << "frame " << frame;
            const auto* sprite = images[0]->GetComponent<engine::SpriteRenderer>();
            EXPECT_EQ(sprite->color, engine::Color::FromBytes(255, 255, 255, 190 - 4 * (frame - 1))) << frame;
            EXPECT_EQ(images[0]->transform().position().z, 0);
        }
        EXPECT_NEAR(images[0]->transform().position().x - x0, c.drift * 47.0f / 60.0f, 1e-3f);
        EXPECT_FALSE(BodyParts(unit).empty()) << "the parts themselves stay on the unit";
        for (GameObject* p : BodyParts(unit)) EXPECT_TRUE(p->GetComponent<UnitEvasionEffect>()->isNew);
        Frames(1);
        EXPECT_TRUE(Afterimages().empty()) << "removed on the 48th frame";

        scene().Destroy(unit);
        Frames(1);
    }
}

// A real evaded blow makes them too, and they outlive the unit that made them.
TEST_F(AbilityEvasionTest, AnEvadedBlowLeavesAfterimagesThatOutliveTheUnit) {
    GameObject& attacker = Spawn("Goblin Melee", 6);
    GameObject& evader = Spawn(Variant("Thief", [](UnitData& d) { d.Perks = {{"Evasion", 100, 0, 0}}; }), -6);
    Frames(1);
    Unit(attacker).Attack(false, &Unit(evader));
    EXPECT_EQ(Unit(evader).Health, Unit(evader).MaxHealth);
    const size_t parts = BodyParts(evader).size();
    EXPECT_EQ(Afterimages().size(), parts);

    // A second evasion adds a second set; the parts were prepared only once.
    Unit(attacker).Attack(false, &Unit(evader));
    EXPECT_EQ(Afterimages().size(), 2 * parts);
    EXPECT_EQ(Unit(evader).body_parts.size(), parts);

    Unit(evader).Health = 0;
    Frames(10);
    ASSERT_TRUE(Unit(evader).IsDead);
    EXPECT_EQ(Afterimages().size(), 2 * parts) << "the visual is gone, the afterimages are not";
    Frames(37);
    EXPECT_EQ(Afterimages().size(), 2 * parts);
    Frames(1);
    EXPECT_TRUE(Afterimages().empty());
}

}  // namespace
}  // namespace game
