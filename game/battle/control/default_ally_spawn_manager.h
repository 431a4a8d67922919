#pragma once
// Creates the ally units the player summons: the template named after the chosen unit class,
// copied at a lane's start point under the units container.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class DefaultAllySpawnManager : public engine::BehaviourOf<DefaultAllySpawnManager> {
public:
    engine::Ref<engine::GameObject> units_trashcan;       // parent of every ally it creates; set by the scene
    std::vector<engine::Ref<engine::GameObject>> AllyUnits;  // one template per kind, named after its unit class
    std::string choosed_unit;

    void PrepareAllyUnit(std::string_view unit_name);
    // Creates the chosen unit at (x, y, 0). Nothing happens when there is no template for it.
    void SpawnUnit(engine::Vec2 spawn_position);
    // The first template in list order named `choosed_unit`, or null.
    engine::GameObject* GetAllyUnit() const;
    // The first template named `unit_class`, or null: the cards ask whether their slot can be
    // summoned at all.
    engine::GameObject* FindTemplate(std::string_view unit_class) const;
};

}  // namespace game
