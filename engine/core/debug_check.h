#pragma once
// Checks at the engine's boundaries for mistakes of the code that calls it: a Ref that reads a
// behaviour of another type, a copy by Instantiate that still points into the tree it was copied
// from. A debug build stops at the first failed check, naming what failed and where, so the
// mistake shows where it is made rather than as a strange battle later. A release build compiles
// the checks away: each one guards a rule the code keeps, not a case it must handle.
//
//   LANEBOUND_DEBUG_CHECK(condition, message);   // message: a std::string or a string literal
#include <string>
#include <string_view>
#include <typeinfo>

namespace engine::debug_detail {

[[noreturn]] void Fail(std::string_view condition, std::string_view message, const char* file, int line);
// The C++ name of a type, for a failed check's message.
std::string NameOf(const std::type_info& type);

}  // namespace engine::debug_detail

#ifdef NDEBUG
#define LANEBOUND_DEBUG_CHECKS 0
#define LANEBOUND_DEBUG_CHECK(condition, message) static_cast<void>(0)
#else
#define LANEBOUND_DEBUG_CHECKS 1
#define LANEBOUND_DEBUG_CHECK(condition, message) \
    ((condition) ? static_cast<void>(0) : ::engine::debug_detail::Fail(#condition, message, __FILE__, __LINE__))
#endif
