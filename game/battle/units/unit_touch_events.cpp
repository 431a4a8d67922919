#include "game/battle/units/unit_touch_events.h"

#include "engine/core/game_object.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_system.h"
#include "game/battle/units/unit_manager.h"

namespace game {

void UnitTouchEvents::Awake() { unit_manager = gameObject().GetComponent<UnitManager>(); }

bool UnitTouchEvents::IsOwnShape(const engine::Collider& shape) const {
    for (const engine::GameObject* o = &shape.gameObject(); o; o = o->transform().parent())
        if (o == &gameObject()) return true;
    return false;
}

void UnitTouchEvents::Update() {
    if (engine::Input::touchCount() == 0) return;
    UnitManager* unit = unit_manager.get();
    // A dead unit's shape is already off; the test keeps a unit that died this frame out too.
    if (!unit || unit->IsDead) return;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    engine::Engine& eng = engine::Engine::current();

    for (const engine::Touch& touch : engine::Input::touches()) {
        if (touch.phase != engine::TouchPhase::Began) continue;
        if (eng.ui().IsPointerOverUi(touch.position)) continue;
        const engine::Vec3 world = camera->ScreenToWorldPoint({touch.position.x, touch.position.y, 0});
        const std::vector<engine::Collider*> shapes = eng.physics().OverlapPoint({world.x, world.y});
        hitInfo.assign(shapes.begin(), shapes.end());
        for (const engine::Collider* shape : shapes) {
            if (!IsOwnShape(*shape)) continue;
            // One call per touch, however many of the unit's shapes lie under the finger.
            unit->TouchAbilities();
            break;
        }
    }
}

}  // namespace game
