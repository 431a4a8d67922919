#pragma once
// A small health bar over a unit, shown from its first wound until it dies: on a phone screen
// the player sees which fight is being lost before it is. It sits on the unit's root, reads the
// unit's health and drives two sprites on a child of the root: the dark back and the fill,
// which drains toward the unit's back (the side it came from).
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class UnitManager;

class UnitHealthBar : public engine::BehaviourOf<UnitHealthBar> {
public:
    engine::Ref<engine::GameObject> bar;   // the bar's object, hidden until the first wound
    engine::Ref<engine::GameObject> fill;  // its fill, scaled along x
    float width = 0.6f;                    // world units at full health
    float fill_scale = 1;                  // the fill's x scale at full health

    // The share of health left, 0..1; 0 for a unit without health (or not a number).
    static float Share(float health, float max_health);

    void Awake() override;
    void Update() override;

private:
    engine::Ref<UnitManager> unit_;
    float shown_ = -1;
};

}  // namespace game
