#pragma once
#include <filesystem>

namespace engine {

// Where the game keeps its preferences unless told otherwise (--data-dir):
// $XDG_DATA_HOME/lanebound, else $HOME/.local/share/lanebound, else ./lanebound.
std::filesystem::path DefaultDataDir();

}  // namespace engine
