/*
 * Interns tag names; the default one is looked up on first use only.
 */
#include "engine/core/tag.h"

#include "engine/core/interned_name.h"

namespace engine {

Tag::Tag() {
    static const Tag untagged = Of("Untagged");
    name_ = untagged.name_;
}

Tag Tag::Of(std::string_view name) { return Tag(InternName(name)); }

}  // namespace engine
