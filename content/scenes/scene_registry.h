#pragma once
// Every scene of the game under its index: 0 menu, 1 battle, 2 inventory, 3 guild,
// 4 statistics, 5 donation. The executables and the scene tests register them from here.
#include "engine/core/scene_manager.h"

namespace content {

void RegisterScenes(engine::SceneManager& scenes);

}  // namespace content
