#pragma once
// A battle lane for tests over real unit templates: a running engine with an in-memory store,
// the ledger cleared, map level 1 and level 1 for every ally kind, and helpers to put units of
// the shipped kinds (or of edited copies of their definitions) on the three lanes. Frames are
// the engine's fixed 1/60 s.
//
//   class MyTest : public game::testing::LaneTest {};
//   TEST_F(MyTest, ...) {
//       auto& w = Spawn("Warrior", -1.0f);            // middle lane
//       auto& g = Spawn("Goblin Melee", 1.0f);
//       Frames(60);
//       EXPECT_LT(Unit(g).Health, Unit(g).MaxHealth);
//   }
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/units/unit_templates.h"
#include "engine/core/random.h"
#include "engine/prefs/current_prefs.h"
#include "engine/prefs/prefs_store.h"
#include "engine/time/time.h"
#include "game/battle/control/player_level_manager.h"
#include "game/battle/enemies/arena_manager.h"
#include "game/battle/lane_heights.h"
#include "game/battle/units/classic_difficult_system.h"
#include "game/battle/units/unit_data.h"
#include "game/battle/units/unit_data_loader.h"
#include "game/battle/units/unit_fight_manager.h"
#include "game/battle/units/unit_manager.h"
#include "game/data/global_data.h"
#include "game/data/global_stats.h"
#include "tests/engine/core/engine_fixture.h"

namespace game::testing {

// Lane heights, top to bottom.
inline constexpr std::array<float, 3> kLaneY = kLaneHeights;

// The ally kinds whose level the fixture sets to 1 (level 0 would mean "not owned": 0 health).
inline constexpr std::string_view kAllyKinds[] = {
    "Warrior", "Archer", "Thief",       "Knight",     "Paladin", "Dark Knight", "Steel Bat", "Elf Maiden",
    "Shieldman", "Tinker", "Necromancer", "Gunslinger", "Ninja", "Megumi",      "Undead",    "Turret",
};

// The shipped definitions, loaded once for the test process.
inline const UnitDataRegistry& ShippedUnits() {
    UnitDataRegistry& registry = UnitDataRegistry::Shipped();
    if (registry.empty()) {
        const auto error = registry.LoadShipped();
        EXPECT_FALSE(error.has_value()) << (error ? error->Line() : "");
    }
    return registry;
}

// The store must be installed before the engine starts the scene and taken out after the engine
// is gone, and the test's own definitions must outlive the units that point at them, so these
// live in a base that is built first and torn down last.
struct LaneStore {
    engine::PrefsStore store = engine::PrefsStore::InMemory();
    engine::ScopedCurrentPrefs scoped{store};
    std::deque<UnitData> definitions_;  // stable addresses
    std::vector<std::unique_ptr<engine::GameObject>> templates_;
};

class LaneTest : protected LaneStore, public engine::testing::EngineTest {
protected:
    LaneTest() {
        ShippedUnits();
        engine::Random::Seed(12345);
        GlobalStats::ClearStatistics();
        ClassicDifficultSystem::map_lvl = 1;
        for (std::string_view kind : kAllyKinds) GlobalData::SetInt(kind, 1);
    }
    ~LaneTest() override {
        GlobalStats::ClearStatistics();
        engine::Time::SetTimeScale(1);
    }

    // A unit of a shipped kind at x on lane 0, 1 or 2 (its first tick comes with the next frame).
    engine::GameObject& Spawn(std::string_view unit_class, float x, int lane = 1) {
        const engine::GameObject* tmpl = content::FindUnitTemplate(unit_class);
        EXPECT_NE(tmpl, nullptr) << unit_class;
        return Spawn(*tmpl, x, lane);
    }
    engine::GameObject& Spawn(const engine::GameObject& tmpl, float x, int lane = 1) {
        return scene().Instantiate(tmpl, engine::Vec3{x, kLaneY[lane], 0});
    }

    // A template of `unit_class` whose definition is the shipped one changed by `edit`. The
    // definition and the template live as long as the test. Perks the edit writes by code are
    // resolved as the loader resolves them.
    const engine::GameObject& Variant(std::string_view unit_class, const std::function<void(UnitData&)>& edit) {
        const UnitData* shipped = ShippedUnits().FindUnitData(unit_class);
        EXPECT_NE(shipped, nullptr) << unit_class;
        definitions_.push_back(shipped ? *shipped : UnitData{});
        UnitData& data = definitions_.back();
        if (edit) edit(data);
        for (Perks& perk : data.Perks) perk.code = PerkOf(perk.PerkName);
        const engine::GameObject* shippedTemplate = content::FindUnitTemplate(unit_class);
        templates_.push_back(content::BuildUnitTemplate(data, shippedTemplate && shippedTemplate->CompareTag("Ally")));
        return *templates_.back();
    }

    static UnitManager& Unit(engine::GameObject& o) { return *o.GetComponent<UnitManager>(); }
    static UnitFightManager& Fight(engine::GameObject& o) { return *o.GetComponent<UnitFightManager>(); }

    // The battle's player-level manager, published like the scene's own.
    PlayerLevelManager& AddPlayerLevel(int level = 1, int xp = 0) {
        GlobalData::SetInt("PlayerLvl", level);
        GlobalData::SetInt("PlayerXP", xp);
        return scene().CreateObject("Player Level").AddComponent<PlayerLevelManager>();
    }
    ArenaManager& AddArena(bool arenaMode, int wave) {
        GlobalData::SetInt("GameMode", arenaMode ? 1 : 0);
        ArenaManager& arena = scene().CreateObject("Arena").AddComponent<ArenaManager>();
        arena.wave_num = wave;
        return arena;
    }
};

}  // namespace game::testing
