// The crowd kept for measuring a busy battlefield: it fills the real battle scene to its number
// through the spawn managers, keeps it there while units die, and the battle never ends under it.
#include "tools/sim/unit_crowd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/battle/control/default_game_controller.h"
#include "game/battle/units/unit_manager.h"
#include "game/data/global_data.h"
#include "game/menus/scenes_manager.h"
#include "tests/content/scenes/scenes_fixture.h"

namespace game::sim {
namespace {

class UnitCrowdTest : public content::testing::ScenesTest {};

TEST_F(UnitCrowdTest, FillsTheBattleToItsNumberAndHoldsItWhileUnitsFight) {
    Load(game::kMenuScene);
    GlobalData::SetInt("GameMode", 0);
    Load(game::kBattleScene);
    UnitCrowd crowd(40);
    int allies = 0, enemies = 0, lowest = 1000;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        crowd.BeforeFrame();
        eng.Advance(1);
        if (frame > 60 * 5) lowest = std::min(lowest, crowd.living());
    }
    for (engine::GameObject* u : Object("Units").transform().children()) ++(u->CompareTag("Ally") ? allies : enemies);
    EXPECT_GE(lowest, 32) << "refilled as units die";
    EXPECT_GE(allies, 15);
    EXPECT_GE(enemies, 15);
    const DefaultGameController& controller = *DefaultGameController::default_controller.get();
    EXPECT_FALSE(controller.isGameFinished);
    EXPECT_GT(controller.CurrentRoundTime, 10.0f);  // hit slow motion makes it less than 20
}

// The crowd keeps its own list of the living units rather than looking at every body each
// frame: its count stays the battle's own while units die, are removed without dying (the last
// one made among them, or one in the middle), come from the battle's own waves, and when the
// battle starts again with new containers.
TEST_F(UnitCrowdTest, CountsTheLivingUnitsWhateverLeavesTheField) {
    Load(game::kMenuScene);
    GlobalData::SetInt("GameMode", 0);
    Load(game::kBattleScene);
    UnitCrowd crowd(40);
    auto living = [&] {
        int n = 0;
        for (engine::GameObject* o : Object("Units").transform().children())
            if (const UnitManager* u = o->GetComponent<UnitManager>(); u && !u->IsDead) ++n;
        return n;
    };
    int checked = 0, removedMiddle = 0, removedNewest = 0, removedLastSeen = 0;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        if (frame == 60 * 8) Load(game::kBattleScene);
        const int expected = living();
        const size_t before = Object("Units").transform().childCount();
        crowd.BeforeFrame();
        ASSERT_EQ(crowd.living(), expected) << "frame " << frame;
        checked += expected > 0;
        const std::vector<engine::GameObject*>& units = Object("Units").transform().children();
        if (frame % 30 == 29 && !units.empty()) {
            // With nothing made this frame the newest unit is the last one the crowd saw.
            ++(units.size() == before ? removedLastSeen : removedNewest);
            scene().Destroy(*units.back());
        }
        if (frame % 45 == 44 && units.size() > 2) {
            scene().Destroy(*units[units.size() / 2]);
            ++removedMiddle;
        }
        eng.Advance(1);
    }
    EXPECT_GT(checked, 60 * 10);
    EXPECT_GT(removedMiddle, 10);
    EXPECT_GT(removedNewest, 0);
    EXPECT_GT(removedLastSeen, 0);
}

TEST_F(UnitCrowdTest, OutsideABattleItDoesNothing) {
    Load(game::kMenuScene);
    UnitCrowd crowd(10);
    crowd.BeforeFrame();
    eng.Advance(1);
    EXPECT_EQ(crowd.living(), 0);
}

}  // namespace
}  // namespace game::sim
