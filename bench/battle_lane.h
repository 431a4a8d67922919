#pragma once
// A battlefield of real units for the benchmark programs: the shipped templates (hit slow-motion
// taken out, so every frame runs a full physics step: the dearest case), the three lanes, and a
// roster that keeps a fixed number of units fighting.
//
// The roster puts half of its units on each side, spread over the three lanes and over the whole
// length of each lane (about one unit of each side per world unit of lane, whatever the count),
// so fights start everywhere at once. Refill() replaces every unit that died or walked off its
// lane with a new one somewhere on the lane, so the number of units and the mix of walking and
// fighting stay steady however long the run.
#include <array>
#include <cmath>
#include <deque>
#include <memory>
#include <random>
#include <vector>

#include "content/units/unit_templates.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/engine.h"
#include "engine/platform/headless/headless_platform.h"
#include "game/battle/lane_heights.h"
#include "game/battle/units/classic_difficult_system.h"
#include "game/battle/units/unit_data.h"
#include "game/battle/units/unit_data_loader.h"
#include "game/battle/units/unit_manager.h"
#include "game/data/global_data.h"

namespace bench {

inline constexpr std::array<float, 3> kLaneY = game::kLaneHeights;
inline const char* const kAllies[] = {"Warrior", "Knight", "Thief", "Archer", "Steel Bat", "Paladin"};
inline const char* const kEnemies[] = {"Goblin Melee", "Skeleton Melee", "Spider Melee",
                                       "Goblin Range", "Snake Melee",    "Ogre"};

// The shipped definitions without hit slow-motion, and their templates.
struct BenchKinds {
    std::deque<game::UnitData> definitions;
    std::vector<std::unique_ptr<engine::GameObject>> allies, enemies;

    BenchKinds() {
        game::UnitDataRegistry& registry = game::UnitDataRegistry::Shipped();
        if (registry.empty()) (void)registry.LoadShipped();
        auto make = [&](const char* kind, bool ally) {
            const game::UnitData* shipped = registry.FindUnitData(kind);
            definitions.push_back(shipped ? *shipped : game::UnitData{});
            definitions.back().slow_strength = 1;
            return content::BuildUnitTemplate(definitions.back(), ally);
        };
        for (const char* k : kAllies) allies.push_back(make(k, true));
        for (const char* k : kEnemies) enemies.push_back(make(k, false));
    }
};
inline BenchKinds& Kinds() {
    static BenchKinds kinds;
    return kinds;
}

struct Lane {
    engine::HeadlessPlatform platform;
    engine::Engine eng{platform, nullptr};
    engine::Scene* scene = nullptr;
    std::mt19937 rng{7};
    float halfLane = 10;

    Lane() {
        eng.scenes().Register(0, "Bench", [](engine::Scene&) {});
        scene = &eng.scenes().LoadSceneNow(0);
        game::ClassicDifficultSystem::map_lvl = 1;
        for (const char* k : kAllies) game::GlobalData::SetInt(k, 1);
        Kinds();
    }
    // About one unit of each side per world unit of lane for `units` units on the three lanes
    // (`margin` more world units at each end).
    void SizeFor(int units, float margin) { halfLane = static_cast<float>(units) / 12.0f + margin; }
    float Along() { return std::uniform_real_distribution<float>(-halfLane, halfLane)(rng); }
    engine::GameObject& Spawn(bool ally, int lane, float x) {
        auto& list = ally ? Kinds().allies : Kinds().enemies;
        const engine::GameObject& tmpl = *list[rng() % list.size()];
        return scene->Instantiate(tmpl, engine::Vec3{x, kLaneY[lane], 0});
    }
};

struct Roster {
    struct Slot {
        engine::Ref<game::UnitManager> unit;
        bool ally;
        int lane;
    };
    Lane& lane;
    std::vector<Slot> slots;
    long long refills = 0;

    Roster(Lane& l, int units, float margin) : lane(l) {
        lane.SizeFor(units, margin);
        for (int i = 0; i < units; ++i) {
            const bool ally = i % 2 == 0;
            const int at = (i / 2) % 3;
            const float x = lane.Along();
            slots.push_back({lane.Spawn(ally, at, x).GetComponent<game::UnitManager>(), ally, at});
        }
    }
    void Refill() {
        for (Slot& s : slots) {
            game::UnitManager* u = s.unit.get();
            const bool gone = !u || u->IsDead;
            const bool off = u && !u->IsDead && std::abs(u->transform().position().x) > lane.halfLane + 1;
            if (off) u->Destroy();
            if (gone || off) {
                s.unit = lane.Spawn(s.ally, s.lane, lane.Along()).GetComponent<game::UnitManager>();
                ++refills;
            }
        }
    }
    int Engaged() const {
        int engaged = 0;
        for (const Slot& s : slots)
            if (const game::UnitManager* u = s.unit.get(); u && u->enemy.get()) ++engaged;
        return engaged;
    }
};

}  // namespace bench
