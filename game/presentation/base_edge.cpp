/*
 * Turns one viewport edge into a world x and derives the object's centre from it, keeping its
 * depth.
 */
#include "game/presentation/base_edge.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"

namespace game {

void BaseEdge::Start() {
    const engine::Camera* camera = cam.get();
    if (!camera) return;
    const float edge = camera->ViewportToWorldPoint({left ? 0.0f : 1.0f, 0.5f, 0}).x;
    // With the defaults and a left edge at -5, the centre is -5.03 and the wall ends at -4.58.
    const float centre = left ? edge + shown - width / 2 : edge - shown + width / 2;
    engine::Transform& t = transform();
    const engine::Vec3 at = t.position();
    t.SetPosition({centre, camera->transform().position().y, at.z});
}

}  // namespace game
