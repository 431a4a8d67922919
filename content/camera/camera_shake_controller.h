#pragma once
// The camera's state machine for CameraShake: an idle state and seven short shake clips, one per
// shake trigger, each nudging the camera about its rest position and returning it there.
#include <memory>
#include <string>

#include "engine/anim/animator_controller.h"
#include "engine/core/math.h"

namespace content {

// `rest` is the local position the camera (or the object at `path` below the animator, "" for
// the animator's own object) keeps between shakes.
std::shared_ptr<const engine::AnimatorController> BuildCameraShakeController(engine::Vec2 rest = {0, 0},
                                                                             const std::string& path = "");

}  // namespace content
