#include "engine/prefs/default_data_dir.h"

#include <cstdlib>

namespace engine {

std::filesystem::path DefaultDataDir() {
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "lanebound";
    }
    if (const char* home = std::getenv("HOME"); home && home[0] != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "lanebound";
    }
    // No home at all (a bare service account): keep the data next to where the game runs.
    return std::filesystem::path("lanebound");
}

}  // namespace engine
