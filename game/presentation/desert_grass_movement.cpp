#include "game/presentation/desert_grass_movement.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/time/time.h"

namespace game {

void DesertGrassMovement::Update() {
    engine::Transform& t = transform();
    engine::Vec3 p = t.position();
    // Toward a point one unit ahead, never more than the frame's share of the speed.
    newX = p.x + std::min(1.0f, kSpeed * engine::Time::deltaTime());
    p.x = newX;
    t.SetPosition(p);
}

}  // namespace game
