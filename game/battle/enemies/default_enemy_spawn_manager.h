#pragma once
// Turns the generator's decisions into enemy units: it creates the chosen template at a lane's
// start point, under the units container. Regular and strong templates are found by name and
// cached per kind, so a stream that keeps sending the same unit class searches its list once.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class EnemyUnitsSelector;

class DefaultEnemySpawnManager : public engine::BehaviourOf<DefaultEnemySpawnManager> {
public:
    engine::Ref<engine::GameObject> units_trashcan;  // set by the scene: parent of every enemy
    engine::Ref<EnemyUnitsSelector> units_selector;  // on the same object, taken on creation

    // The names asked for last; none before the first request.
    std::optional<std::string> regular_unit;
    std::optional<std::string> strong_unit;

    void Awake() override;

    void SpawnRegularUnit(std::string_view unit_name, engine::Vec2 spawn_position);
    void SpawnStrongUnit(std::string_view unit_name, engine::Vec2 spawn_position);
    void SpawnBonusUnit(engine::Vec2 spawn_position);

private:
    EnemyUnitsSelector* Selector();
    // Creates a copy of `tmpl` at the point; a missing template (already reported by the
    // selector) creates nothing.
    void Create(engine::GameObject* tmpl, engine::Vec2 spawn_position);

    // The template found for each cached name; a name that found nothing caches none.
    engine::Ref<engine::GameObject> regular_template_;
    engine::Ref<engine::GameObject> strong_template_;
};

}  // namespace game
