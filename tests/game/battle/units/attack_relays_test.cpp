// The animation-event relays on the visual root: AttackStarter hands the strike to the unit and
// ends the attack state; WeaponSwing plays the swing trails, alternating for a double swing.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "game/battle/units/attack_starter.h"
#include "game/battle/units/weapon_swing.h"
#include "tests/game/battle/lane_fixture.h"

namespace game {
namespace {

class AttackRelaysTest : public testing::LaneTest {};

TEST_F(AttackRelaysTest, ADoubleSwingAlternatesItsTrailsAndASingleOneAlwaysPlaysTheFirst) {
    struct Case {
        const char* kind;
        const char* event;
        std::vector<size_t> trails;  // the trail each successive event plays
    };
    const Case cases[] = {
        {"Thief", "PlayDoubleWingXF", {0, 1, 0, 1}},
        {"Warrior", "PlaySwingXF", {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        engine::GameObject& o = Spawn(c.kind, 0);
        Frames(1);
        engine::GameObject& visual = *o.transform().GetChild(0);
        auto& swing = *visual.GetComponent<WeaponSwing>();
        for (const auto& fx : swing.swing_effect) EXPECT_FALSE(fx->gameObject().activeSelf()) << "trails sleep";
        for (size_t expected : c.trails) {
            visual.SendMessage(c.event);
            Frames(1);
            for (size_t i = 0; i < swing.swing_effect.size(); ++i) {
                const engine::Animator& fx = *swing.swing_effect[i];
                EXPECT_EQ(fx.gameObject().activeSelf(), i == expected) << "trail " << i;
                if (i == expected) {
                    EXPECT_EQ(fx.currentStateName(), "Play");
                }
            }
            Frames(15);  // the sweep ends and the trail goes back to sleep
            for (const auto& fx : swing.swing_effect) EXPECT_FALSE(fx->gameObject().activeSelf());
        }
        scene().Destroy(o);
        Frames(1);
    }
}

TEST_F(AttackRelaysTest, TheAttackStarterRelaysTheStrikeAndEndsTheAttackState) {
    engine::GameObject& warrior = Spawn("Warrior", -3);
    engine::GameObject& goblin = Spawn("Goblin Melee", 3);
    Frames(1);
    engine::GameObject& visual = *warrior.transform().GetChild(0);
    Unit(warrior).enemy = Unit(goblin);
    const float health = Unit(goblin).Health;
    visual.SendMessage("StartAttack");
    EXPECT_LT(Unit(goblin).Health, health) << "the strike lands a melee blow on the opponent";

    auto& anim = *visual.GetComponent<engine::Animator>();
    anim.SetBool("attacking", true);
    visual.SendMessage("DisableAttackAnimation");
    EXPECT_FALSE(anim.GetBool("attacking"));
}

}  // namespace
}  // namespace game
