#include "tools/sim/unit_crowd.h"

#include <array>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/object_api.h"
#include "engine/core/random_draws.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/engine.h"
#include "game/battle/unit_tags.h"
#include "game/battle/control/default_ally_spawn_manager.h"
#include "game/battle/control/default_game_controller.h"
#include "game/battle/enemies/default_enemy_spawn_manager.h"
#include "game/battle/lane_heights.h"
#include "game/battle/units/unit_manager.h"

namespace game::sim {
namespace {

constexpr float kFieldHalfWidth = 5.5f;  // created inside the view, so fights start at once
constexpr std::array<std::string_view, 5> kAllyKinds{"Warrior", "Knight", "Archer", "Thief", "Paladin"};
constexpr std::array<std::string_view, 5> kEnemyKinds{"Goblin Melee", "Skeleton Melee", "Goblin Range",
                                                      "Spider Melee", "Snake Melee"};

}  // namespace

void UnitCrowd::BeforeFrame() {
    DefaultGameController* controller = DefaultGameController::default_controller.get();
    if (!controller || !engine::Engine::exists()) return;
    engine::Scene* scene = engine::Engine::current().scenes().activeScene();
    DefaultAllySpawnManager* allies = controller->spawn_manager.get();
    engine::GameObject* spawner = scene ? scene->Find("EnemySpawner") : nullptr;
    auto* enemies = spawner ? spawner->GetComponent<DefaultEnemySpawnManager>() : nullptr;
    if (!allies || !enemies) return;
    controller->AllyHealth = 100;
    controller->enemy_health = 100;
    // The crowd is the summoning: a first battle's enemy side need not wait for a card.
    controller->holdUntilFirstSummon = false;

    int ally = 0, enemy = 0;
    engine::GameObject* containers[] = {allies->units_trashcan.get(), enemies->units_trashcan.get()};
    if (containers[1] == containers[0]) containers[1] = nullptr;
    for (engine::GameObject* units : containers)
        if (units)
            for (engine::GameObject* o : units->transform().children())
                if (const UnitManager* u = o->GetComponent<UnitManager>(); u && !u->IsDead)
                    ++(o->CompareTag(game::AllyTag()) ? ally : enemy);
    living_ = ally + enemy;

    auto at = [&] {
        const float along = engine::DrawFloat(rng_, -kFieldHalfWidth, kFieldHalfWidth);
        return engine::Vec2{along, kLaneHeights[engine::DrawBelow(rng_, kLaneHeights.size())]};
    };
    // A few a frame: a crowd refilled all at once would spike the very frames being measured.
    for (int made = 0; made < 8 && ally + enemy < target_; ++made) {
        if (ally <= enemy) {
            const std::string_view kind = kAllyKinds[engine::DrawBelow(rng_, kAllyKinds.size())];
            if (!allies->FindTemplate(kind)) return;
            allies->PrepareAllyUnit(kind);
            allies->SpawnUnit(at());
            ++ally;
        } else {
            // Drawn one after the other: the order of a call's arguments is the compiler's choice.
            const std::string_view kind = kEnemyKinds[engine::DrawBelow(rng_, kEnemyKinds.size())];
            enemies->SpawnRegularUnit(kind, at());
            ++enemy;
        }
    }
}

}  // namespace game::sim
