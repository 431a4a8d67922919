/*
 * Creates enemies in the battle scene from templates the selector supplies. Regular and strong
 * requests each keep the last name with its template and go to the selector only when the name
 * changes, while a bonus request asks again every time because its pick is random. All three end
 * in Create.
 */
#include "game/battle/enemies/default_enemy_spawn_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/battle/enemies/enemy_units_selector.h"

namespace game {

void DefaultEnemySpawnManager::Awake() { units_selector = gameObject().GetComponent<EnemyUnitsSelector>(); }

EnemyUnitsSelector* DefaultEnemySpawnManager::Selector() {
    // A scene that adds the selector after this behaviour on a live object still works.
    if (!units_selector) units_selector = gameObject().GetComponent<EnemyUnitsSelector>();
    return units_selector.get();
}

void DefaultEnemySpawnManager::SpawnRegularUnit(std::string_view unit_name, engine::Vec2 spawn_position) {
    // An unset name differs from every string, so the first request searches. The name is stored
    // whatever the search returns, so repeating a name that found nothing creates nothing and does
    // not search again until another name comes in between.
    if (regular_unit != unit_name) {
        regular_unit = std::string(unit_name);
        EnemyUnitsSelector* selector = Selector();
        regular_template_ = selector ? selector->GetRegularUnit(unit_name) : nullptr;
    }
    Create(regular_template_.get(), spawn_position);
}

void DefaultEnemySpawnManager::SpawnStrongUnit(std::string_view unit_name, engine::Vec2 spawn_position) {
    if (strong_unit != unit_name) {
        strong_unit = std::string(unit_name);
        EnemyUnitsSelector* selector = Selector();
        strong_template_ = selector ? selector->GetStrongUnit(unit_name) : nullptr;
    }
    Create(strong_template_.get(), spawn_position);
}

void DefaultEnemySpawnManager::SpawnBonusUnit(engine::Vec2 spawn_position) {
    EnemyUnitsSelector* selector = Selector();
    Create(selector ? selector->GetBonusUnit() : nullptr, spawn_position);
}

void DefaultEnemySpawnManager::Create(engine::GameObject* tmpl, engine::Vec2 spawn_position) {
    engine::Scene* scene = gameObject().scene();
    if (!tmpl || !scene) return;
    // The copy keeps the template's name; its rotation is none in the world.
    engine::GameObject& unit = scene->Instantiate(*tmpl, engine::Vec3{spawn_position, 0}, units_trashcan.get());
    // Instantiate carries over the template's rotation, so it is cleared after the copy is made.
    unit.transform().SetRotation(0);
}

}  // namespace game
