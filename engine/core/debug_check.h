#pragma once
// Checks at the engine's API boundaries, for faults of the calling code (a NaN mass, a collider
// enabled with no engine running). In a debug build a failed check stops the program at once,
// naming the check and where it is, so the fault is found where it was made; in a release build
// it is one test, and the caller takes its harmless way out (ignores the call, keeps the last
// good value) so that a player's game carries on.
//
//     if (!LANEBOUND_CHECK(std::isfinite(mass), "a body's mass is not a finite number")) return;
//     LANEBOUND_ASSERT(size >= 0, "a negative size");  // the code below copes in release
//
// The condition is evaluated in every build; only the stop is left out of release builds
// (NDEBUG). kDebugChecks tells tests which of the two they are in.
namespace engine {

#ifdef NDEBUG
inline constexpr bool kDebugChecks = false;
#else
inline constexpr bool kDebugChecks = true;
#endif

// Writes the failed check to standard error and aborts.
[[noreturn]] void FailCheck(const char* condition, const char* message, const char* file, int line);

}  // namespace engine

#ifdef NDEBUG
#define LANEBOUND_CHECK(condition, message) (static_cast<bool>(condition))
#else
#define LANEBOUND_CHECK(condition, message) \
    (static_cast<bool>(condition) || (::engine::FailCheck(#condition, message, __FILE__, __LINE__), false))
#endif
// The same as a statement, where the caller's own code already takes the harmless way.
#define LANEBOUND_ASSERT(condition, message) static_cast<void>(LANEBOUND_CHECK(condition, message))
