#pragma once
// The tags battle code compares, made once: sides ("Ally", "Enemy"), the tinted pieces of a
// unit's picture ("BodyPart") and a shield that stops shells ("Shield"). Templates set the same
// names; the handles are equal to theirs.
#include "engine/core/tag.h"

namespace game {

inline engine::Tag AllyTag() {
    static const engine::Tag tag = engine::Tag::Of("Ally");
    return tag;
}
inline engine::Tag EnemyTag() {
    static const engine::Tag tag = engine::Tag::Of("Enemy");
    return tag;
}
inline engine::Tag BodyPartTag() {
    static const engine::Tag tag = engine::Tag::Of("BodyPart");
    return tag;
}
inline engine::Tag ShieldTag() {
    static const engine::Tag tag = engine::Tag::Of("Shield");
    return tag;
}

}  // namespace game
