/*
 * Remembers the last chosen unit class and, on every spawn, looks its template up afresh by object
 * name and copies it, so PrepareAllyUnit must run before SpawnUnit, and one choice serves any
 * number of summons.
 */
#include "game/battle/control/default_ally_spawn_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace game {

void DefaultAllySpawnManager::PrepareAllyUnit(std::string_view unit_name) { choosed_unit = unit_name; }

engine::GameObject* DefaultAllySpawnManager::FindTemplate(std::string_view unit_class) const {
    // `choosed_unit` starts empty; without this check, a template with an empty name would match
    // before any choice.
    if (unit_class.empty()) return nullptr;
    for (const auto& candidate : AllyUnits)
        if (engine::GameObject* t = candidate.get(); t && t->name() == unit_class) return t;
    return nullptr;
}

engine::GameObject* DefaultAllySpawnManager::GetAllyUnit() const { return FindTemplate(choosed_unit); }

void DefaultAllySpawnManager::SpawnUnit(engine::Vec2 spawn_position) {
    engine::GameObject* tmpl = GetAllyUnit();
    engine::Scene* scene = gameObject().scene();
    if (!tmpl || !scene) return;
    engine::GameObject& unit = scene->Instantiate(*tmpl, engine::Vec3{spawn_position, 0}, units_trashcan.get());
    unit.transform().SetRotation(0);
    // An ally's object is named exactly after its unit class, whatever the template's copy says.
    unit.SetName(choosed_unit);
}

}  // namespace game
