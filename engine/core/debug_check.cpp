/*
 * Prints a failed check's place, message and condition to standard error, then aborts without
 * unwinding the stack.
 */
#include "engine/core/debug_check.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

void FailCheck(const char* condition, const char* message, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: check failed: %s (%s)\n", file, line, message, condition);
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine
