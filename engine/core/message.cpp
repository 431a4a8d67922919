#include "engine/core/message.h"

#include <string>
#include <unordered_set>

namespace engine {

namespace {

// Clips and the behaviours that answer their events are made on the game's one thread (the
// start-up threads only paint pictures and make sounds), so the table needs no lock.
// Node-based: a name never moves once stored.
std::unordered_set<std::string>& Names() {
    static std::unordered_set<std::string> names;
    return names;
}

}  // namespace

Message::Message() {
    static const Message empty = Of("");
    name_ = empty.name_;
}

Message Message::Of(std::string_view name) { return Message(&*Names().emplace(name).first); }

}  // namespace engine
