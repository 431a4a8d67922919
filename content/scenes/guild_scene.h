#pragma once
// The guild screen (scene 3): the scrolling list of unit kinds (four pages), the unit sheet with
// story, perks, stats preview and the purchase button, and the big picture of the chosen kind.
#include <span>
#include <string_view>

#include "engine/core/scene.h"

namespace content {

// The kinds the guild lists, top to bottom.
std::span<const std::string_view> GuildUnitClasses();

void BuildGuildScene(engine::Scene& scene);

}  // namespace content
