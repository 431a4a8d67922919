#pragma once
// A small health bar over a unit, shown from its first wound until it dies: on a phone screen
// the player sees which fight is being lost before it is. It sits on the unit's root and reads
// the unit's health; the bar itself (a dark back and a fill that drains toward the unit's back,
// the side it came from) is made on the first wound, so a unit that is never hit carries none.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"

namespace engine {
class GameObject;
}

namespace game {

class UnitManager;

class UnitHealthBar : public engine::BehaviourOf<UnitHealthBar> {
public:
    // ---- Set by the unit's template ----
    engine::Sprite picture;   // a plain white picture, tinted
    float width = 0.56f;      // world units at full health
    float thickness = 0.07f;
    float above = 1;          // height of the bar's centre over the unit's feet
    engine::Color fill_color{0.38f, 0.82f, 0.38f, 1};
    engine::Color back_color{0.08f, 0.08f, 0.11f, 0.8f};

    // ---- Made on the first wound ----
    engine::Ref<engine::GameObject> bar;
    engine::Ref<engine::GameObject> fill;
    float fill_scale = 1;  // the fill's x scale at full health

    // The share of health left, 0..1; 0 for a unit without health (or not a number).
    static float Share(float health, float max_health);

    void Awake() override;
    void Update() override;

private:
    void Build();

    engine::Ref<UnitManager> unit_;
    float shown_ = -1;       // the share the fill shows
    bool barShown_ = false;  // whether the bar was last set active
};

}  // namespace game
