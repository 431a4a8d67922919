#pragma once
// The unit definitions of content/units/, built into the program: the build turns each
// "*.json" file into text of a generated source (cmake/embed_files.cmake), so the desktop
// game, the simulator, the tests and the browser build all read the same definitions without
// a file system.
#include <span>
#include <string_view>

#include "game/battle/units/unit_data_loader.h"

namespace game {

// How the shipped set is named in messages, and the folder its paths start with.
inline constexpr std::string_view kShippedUnitsFolder = "content/units";

// Every shipped definition, in path order ("content/units/Archer.json", ...).
std::span<const UnitDataFile> ShippedUnitDataFiles();

}  // namespace game
