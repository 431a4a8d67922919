#pragma once
// The few options both executables share. Bad values are reported, never thrown.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

struct CommandLine {
    std::optional<std::filesystem::path> dataDir;  // --data-dir DIR
    std::optional<uint64_t> seed;                  // --seed N
    int frames = -1;                               // --frames N: quit after N frames (smoke runs)
    std::string error;                             // set when an option could not be read
};

CommandLine ParseCommandLine(int argc, char** argv);

}  // namespace app
