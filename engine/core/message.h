#pragma once
// A message an object's behaviours answer (an animation event, a SendMessage) as an interned
// handle: the name is stored once, and a behaviour tells messages apart by comparing handles, a
// pointer comparison, not the names. Names are interned when a clip's events are added (or once
// in a function-local static where code answers them), never on the way to a handler; the name
// stays readable for content, debugging and messages.
#include <string>
#include <string_view>

namespace engine {

class Message {
public:
    // The message with the empty name.
    Message();
    // The message named `name`, the same handle for the same name wherever it is asked for.
    static Message Of(std::string_view name);

    const std::string& name() const { return *name_; }
    bool operator==(const Message& other) const { return name_ == other.name_; }

private:
    explicit Message(const std::string* name) : name_(name) {}
    const std::string* name_;  // owned by the table of interned names
};

}  // namespace engine
