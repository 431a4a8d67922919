#include "engine/core/interned_name.h"

#include <unordered_set>

namespace engine {

const std::string* InternName(std::string_view name) {
    static std::unordered_set<std::string> names;  // node-based: a stored name never moves
    return &*names.emplace(name).first;
}

}  // namespace engine
