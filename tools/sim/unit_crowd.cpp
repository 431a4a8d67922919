#include "tools/sim/unit_crowd.h"

#include <array>
#include <string_view>
#include <vector>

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

constexpr std::string_view kSpawnerName = "EnemySpawner";
constexpr float kFieldHalfWidth = 5.5f;  // created inside the view, so fights start at once
constexpr std::array<std::string_view, 5> kAllyKinds{"Warrior", "Knight", "Archer", "Thief", "Paladin"};
constexpr std::array<std::string_view, 5> kEnemyKinds{"Goblin Melee", "Skeleton Melee", "Goblin Range",
                                                      "Spider Melee", "Snake Melee"};

}  // namespace

DefaultEnemySpawnManager* UnitCrowd::EnemySpawner() {
    engine::Scene* scene = engine::Engine::current().scenes().activeScene();
    if (!scene) return nullptr;
    // The one Scene::Find would give, as long as the one it gave last is still there as it was.
    if (DefaultEnemySpawnManager* kept = enemy_spawner_.get()) {
        const engine::GameObject& o = kept->gameObject();
        if (o.scene() == scene && o.activeInHierarchy() && !o.isBeingRemoved() && o.name() == kSpawnerName)
            return kept;
    }
    engine::GameObject* spawner = scene->Find(kSpawnerName);
    DefaultEnemySpawnManager* found = spawner ? spawner->GetComponent<DefaultEnemySpawnManager>() : nullptr;
    enemy_spawner_ = found;
    return found;
}

void UnitCrowd::Count(engine::GameObject& container, Container& known, int& ally, int& enemy) {
    if (known.object.id() != container.id()) known = Container{container, {}, {}};
    const std::vector<engine::GameObject*>& children = container.transform().children();
    size_t from = 0;
    if (known.last.id()) {
        // Units never change parent, so the last child seen is found again from the end unless
        // it is gone; then every child is looked at again.
        engine::GameObject* last = known.last.get();
        size_t at = 0;
        if (last && last->transform().parent() == &container)
            for (at = children.size(); at > 0 && children[at - 1] != last;) --at;
        if (at == 0) known.living.clear();
        from = at;
    }
    for (size_t i = from; i < children.size(); ++i)
        if (const UnitManager* u = children[i]->GetComponent<UnitManager>(); u && !u->IsDead)
            known.living.push_back({children[i], u, children[i]->CompareTag(game::AllyTag())});
    known.last = children.empty() ? nullptr : children.back();
    // A unit once dead stays dead (only its creation clears the flag) until it is removed.
    std::erase_if(known.living, [](const Fighter& f) { return !f.root.alive() || f.unit->IsDead; });
    for (const Fighter& f : known.living) ++(f.ally ? ally : enemy);
}

void UnitCrowd::BeforeFrame() {
    DefaultGameController* controller = DefaultGameController::default_controller.get();
    if (!controller || !engine::Engine::exists()) return;
    DefaultAllySpawnManager* allies = controller->spawn_manager.get();
    DefaultEnemySpawnManager* enemies = EnemySpawner();
    if (!allies || !enemies) return;
    controller->AllyHealth = 100;
    controller->enemy_health = 100;
    // The crowd is the summoning: a first battle's enemy side need not wait for a card.
    controller->holdUntilFirstSummon = false;

    int ally = 0, enemy = 0;
    engine::GameObject* containers[] = {allies->units_trashcan.get(), enemies->units_trashcan.get()};
    if (containers[1] == containers[0]) containers[1] = nullptr;
    for (size_t i = 0; i < 2; ++i)
        if (containers[i])
            Count(*containers[i], containers_[i], ally, enemy);
        else
            containers_[i] = {};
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
