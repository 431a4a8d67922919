#pragma once
// Tap detection for a unit with a tap ability ("Tinker", "Shieldman"): every touch that begins
// this frame over one of the unit's shapes calls its TouchAbilities once. Each unit asks for
// itself, so several units under one finger all react, and two fingers landing on one unit in
// the same frame call it twice. Touches that land on the interface belong to the interface, and
// a dead unit never reacts.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class Collider;
}

namespace game {

class UnitManager;

class UnitTouchEvents : public engine::BehaviourOf<UnitTouchEvents> {
public:
    std::string unit_class;  // design-time label of the kind; the logic never reads it
    engine::Ref<UnitManager> unit_manager;
    // The shapes under the last touch looked at (refs: they may be removed before the next one).
    std::vector<engine::Ref<engine::Collider>> hitInfo;

    void Awake() override;
    void Update() override;

private:
    // Whether `shape` is one of this unit's: on its root or below it (a raised shield).
    bool IsOwnShape(const engine::Collider& shape) const;
};

}  // namespace game
