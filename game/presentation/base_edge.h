#pragma once
// Each side's base drawn where it stands: a wall at the screen's edge, the player's on the
// left, the enemy's on the right, so the player sees what the units march on and what an enemy
// reaching the left edge hits. Placed on the first tick at the camera's fitted view, after the
// camera has fitted itself, so it stays at the edge on any screen shape; only a narrow strip
// shows, behind every unit.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class Camera;
}

namespace game {

class BaseEdge : public engine::BehaviourOf<BaseEdge> {
public:
    engine::Ref<engine::Camera> cam;
    bool left = true;     // the player's side
    float shown = 0.42f;  // world units of the wall inside the view
    float width = 0.9f;   // the wall's whole width in world units

    void Start() override;
};

}  // namespace game
