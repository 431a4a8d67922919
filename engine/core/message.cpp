/*
 * Makes handles by interning names; default construction interns once and reuses that pointer.
 */
#include "engine/core/message.h"

#include "engine/core/interned_name.h"

namespace engine {

Message::Message() {
    static const Message empty = Of("");
    name_ = empty.name_;
}

Message Message::Of(std::string_view name) { return Message(InternName(name)); }

}  // namespace engine
