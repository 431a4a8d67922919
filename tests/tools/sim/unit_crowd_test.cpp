// The crowd kept for measuring a busy battlefield: it fills the real battle scene to its number
// through the spawn managers, keeps it there while units die, and the battle never ends under it.
#include "tools/sim/unit_crowd.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/battle/control/default_game_controller.h"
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

TEST_F(UnitCrowdTest, OutsideABattleItDoesNothing) {
    Load(game::kMenuScene);
    UnitCrowd crowd(10);
    crowd.BeforeFrame();
    eng.Advance(1);
    EXPECT_EQ(crowd.living(), 0);
}

}  // namespace
}  // namespace game::sim
