#pragma once
// The C++ name of a type ("game::UnitManager"), for the message of a failed check.
#include <string>
#include <typeinfo>

namespace engine {

std::string TypeName(const std::type_info& type);

}  // namespace engine
