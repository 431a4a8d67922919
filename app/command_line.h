#pragma once
// The options of the desktop game. Bad values are reported in `error`, never thrown; the caller
// prints the error with UsageLine() and exits with status 2.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// Exit statuses besides 0: 1 a failure at start (no display, no font, a bad definition), 2 a
// bad argument, and this one: another copy of the game is playing on the same profile.
inline constexpr int kExitProfileInUse = 3;

struct WindowSize {
    int width = 1280, height = 720;
};

struct CommandLine {
    std::optional<std::filesystem::path> dataDir;      // --data-dir DIR
    std::optional<uint64_t> seed;                      // --seed N
    int scene = 0;                                     // --scene NAME, as a scene index (0 menu)
    bool sceneGiven = false;
    WindowSize window;                                 // --window WxH
    bool mute = false;                                 // --mute
    bool autoplay = false;                             // --autoplay
    std::optional<std::filesystem::path> screenshot;   // --screenshot FILE (PNG)
    int frames = -1;                                   // --frames N: run N fixed frames, then quit
    bool stats = false;                                // --stats
    int units = 0;                                     // --units N: a crowd of N kept fighting
    bool help = false;                                 // --help
    std::string error;                                 // set when an option could not be read
};

CommandLine ParseCommandLine(int argc, const char* const* argv);

// The scene index of a --scene name; none for an unknown name.
std::optional<int> SceneIndexOf(std::string_view name);

std::string_view UsageLine();
std::string HelpText();

}  // namespace app
