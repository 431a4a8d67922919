#include "engine/core/log.h"

#include <cstdio>

namespace engine {

void Log::Write(std::string_view line) {
    // Bounded so that a soak run that logs every frame does not grow without end.
    if (lines_.size() >= 10000) lines_.erase(lines_.begin(), lines_.begin() + 5000);
    lines_.emplace_back(line);
    if (echo_) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace engine
