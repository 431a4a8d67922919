#include "engine/core/tag.h"

#include <string>
#include <unordered_set>

namespace engine {

namespace {

// Objects, and so their tags, are made on the game's one thread (the browser build has no
// other), so the table needs no lock. Node-based: a name never moves once stored.
std::unordered_set<std::string>& Names() {
    static std::unordered_set<std::string> names;
    return names;
}

}  // namespace

Tag::Tag() {
    static const Tag untagged = Of("Untagged");
    name_ = untagged.name_;
}

Tag Tag::Of(std::string_view name) {
    return Tag(&*Names().emplace(name).first);
}

}  // namespace engine
