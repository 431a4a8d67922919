#include "app/command_line.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace app {
namespace {

template <class T>
bool ParseNumber(std::string_view text, T& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

}  // namespace

CommandLine ParseCommandLine(int argc, char** argv) {
    CommandLine cl;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--data-dir" && hasValue) {
            cl.dataDir = argv[++i];
        } else if (a == "--seed" && hasValue) {
            uint64_t seed = 0;
            if (!ParseNumber(argv[++i], seed)) cl.error = "--seed needs a whole number";
            cl.seed = seed;
        } else if (a == "--frames" && hasValue) {
            if (!ParseNumber(argv[++i], cl.frames) || cl.frames < 0) cl.error = "--frames needs a whole number";
        } else {
            cl.error = "unknown option " + std::string(a);
        }
    }
    return cl;
}

}  // namespace app
