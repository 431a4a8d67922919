#pragma once
// The battle scene (index 1): lanes, bases, controls, the enemy generator and the pause panel.
#include "engine/core/scene.h"

namespace content {

void BuildBattleScene(engine::Scene& scene);

}  // namespace content
