/*
 * Turns pointers into an object id plus a position in the behaviour list, and back again for
 * reading. Copied refs pass their id through Remap, which looks in the table of the innermost live
 * RemapScope.
 */
#include "engine/core/ref.h"

#include <string>
#include <unordered_map>

#include "engine/core/debug_check.h"
#include "engine/core/game_object.h"
#include "engine/core/ref_remap.h"
#include "engine/core/type_name.h"

namespace engine {
namespace ref_detail {

GameObject* Resolve(ObjectId id) { return object_registry::Resolve(id); }
ObjectId IdOf(const GameObject* object) { return object ? object->id() : ObjectId{}; }
GameObject* OwnerOf(const Behaviour* behaviour) {
    return behaviour ? &behaviour->gameObject() : nullptr;
}
int32_t IndexOf(const Behaviour* behaviour) {
    if (!behaviour) return -1;
    const auto& list = behaviour->gameObject().behaviours();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == behaviour) return static_cast<int32_t>(i);
    // A ref left with slot -1 reads as null, because BehaviourAt turns negative positions away.
    return -1;
}
Behaviour* BehaviourAt(GameObject* object, int32_t index) {
    return index < 0 ? nullptr : object->behaviourAt(static_cast<size_t>(index));
}
void WrongKind(const std::type_info& wanted, const Behaviour& found) {
    const std::string message = "a Ref<" + TypeName(wanted) + "> reads a " + TypeName(typeid(found)) + " on \"" +
                                found.gameObject().name() + "\"";
    FailCheck("the behaviour in a Ref's slot is of the Ref's type", message.c_str(), __FILE__, __LINE__);
}

namespace {
const std::unordered_map<uint64_t, ObjectId>* g_remap = nullptr;
// Index 2 with generation 5 gives 0x200000005.
uint64_t Key(ObjectId id) { return (static_cast<uint64_t>(id.index) << 32) | id.generation; }
}  // namespace

ObjectId Remap(ObjectId id) {
    if (!g_remap || !id) return id;
    auto it = g_remap->find(Key(id));
    // A target outside the copied tree has no entry, so the copy keeps pointing at the original
    // target.
    return it == g_remap->end() ? id : it->second;
}

RemapScope::RemapScope(const std::vector<std::pair<ObjectId, ObjectId>>& pairs) {
    for (const auto& [from, to] : pairs) table_[Key(from)] = to;
    // Nested scopes hide the outer table rather than merge with it, and must end in reverse order
    // for the restore to be right.
    previous_ = g_remap;
    g_remap = &table_;
}
RemapScope::~RemapScope() { g_remap = previous_; }

}  // namespace ref_detail
}  // namespace engine
