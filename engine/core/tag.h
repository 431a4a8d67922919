#pragma once
// An object's tag as an interned handle: the name is stored once, and two tags are equal when
// their handles are, so comparing tags in a contact or a tick costs a pointer comparison. Names
// are interned when a tag is made (at template build, or once in a function-local static), never
// in a comparison; the name stays readable for content, debugging and messages.
#include <string>
#include <string_view>

namespace engine {

class Tag {
public:
    // The tag every object starts with.
    Tag();
    // The tag named `name`, the same handle for the same name wherever it is asked for.
    static Tag Of(std::string_view name);

    const std::string& name() const { return *name_; }
    bool operator==(const Tag& other) const { return name_ == other.name_; }

private:
    explicit Tag(const std::string* name) : name_(name) {}
    const std::string* name_;  // owned by the table of interned names
};

}  // namespace engine
