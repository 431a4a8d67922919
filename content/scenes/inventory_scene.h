#pragma once
// The inventory screen (scene 2): the list of unit kinds (locked ones greyed, "Empty"
// placeholders filling the grid), the six battle slots, and the level panel with its two
// buttons, or the Arena record in Arena mode.
#include <span>
#include <string_view>

#include "engine/core/scene.h"

namespace content {

// The list's entries in order, placeholders ("Empty") included.
std::span<const std::string_view> InventoryListEntries();

void BuildInventoryScene(engine::Scene& scene);

}  // namespace content
