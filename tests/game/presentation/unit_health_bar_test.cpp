// A unit's health bar: none while the unit is whole, shown from its first wound with a fill of
// the health left, gone when it dies.
#include "game/presentation/unit_health_bar.h"

#include "engine/core/game_object.h"
#include "tests/game/battle/lane_fixture.h"

namespace game {
namespace {

// Sets a unit's Health directly, runs a frame so that its health bar picks up the change, then
// reads the bar's active state and the fill's scale and position. The share calculation is also
// checked alone, without a unit.
class UnitHealthBarTest : public testing::LaneTest {};

TEST_F(UnitHealthBarTest, ShowsFromTheFirstWoundUntilDeath) {
    for (const char* kind : {"Warrior", "Goblin Melee"}) {
        SCOPED_TRACE(kind);
        engine::GameObject& o = Spawn(kind, 0);
        Frames(1);
        UnitManager& u = Unit(o);
        const UnitHealthBar& health = *o.GetComponent<UnitHealthBar>();
        EXPECT_FALSE(health.bar) << "a whole unit carries no bar";

        u.Health = u.MaxHealth * 0.25f;
        Frames(1);
        ASSERT_TRUE(health.bar);
        // This reference is used again after healing and after death, so the bar must be switched
        // off and on, not destroyed and rebuilt.
        engine::GameObject& bar = *health.bar.get();
        ASSERT_TRUE(bar.activeSelf());
        const engine::Transform& fill = health.fill.get()->transform();
        EXPECT_NEAR(fill.localScale.x, health.fill_scale * 0.25f, 1e-4f);
        // A quarter of the health leaves three quarters empty, and the fill shifts by half of
        // that, 0.375 of the width, to keep one end in place.
        EXPECT_NEAR(fill.localPosition.x, -health.width * 0.375f, 1e-4f) << "it empties from the back";

        u.Health = u.MaxHealth;
        Frames(1);
        EXPECT_FALSE(bar.activeSelf()) << "healed whole";
        u.Health = u.MaxHealth * 0.5f;
        Frames(1);
        EXPECT_TRUE(bar.activeSelf()) << "wounded again";
        EXPECT_NEAR(fill.localScale.x, health.fill_scale * 0.5f, 1e-4f);

        u.Health = 0;
        Frames(2);
        EXPECT_FALSE(bar.activeSelf());
        EXPECT_TRUE(health.updatesEnded()) << "nothing brings the unit back: its bar ticks no more";
        scene().Destroy(o);
        Frames(1);
    }
}

TEST_F(UnitHealthBarTest, ShareStaysInRangeForOddHealth) {
    struct Case {
        float health, max, share;
    };
    // Shares are held between 0 and 1, and a maximum of zero or a NaN on either side gives 0.
    for (const Case& c : {Case{50, 100, 0.5f}, Case{150, 100, 1}, Case{-5, 100, 0}, Case{5, 0, 0},
                          Case{std::nanf(""), 100, 0}, Case{5, std::nanf(""), 0}})
        EXPECT_EQ(UnitHealthBar::Share(c.health, c.max), c.share) << c.health << " of " << c.max;
}

}  // namespace
}  // namespace game
