#pragma once
// The statistics scene (index 4): eight lifetime figures and the way back to the menu ("BtnMenu").
// The lines are "StatsLine0" to "StatsLine7" in the order StatsManager fills them.
#include "engine/core/scene.h"

namespace content {

void BuildStatsScene(engine::Scene& scene);

}  // namespace content
