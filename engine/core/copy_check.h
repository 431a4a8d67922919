#pragma once
// What a debug build checks of every copy Instantiate makes (see engine/README.md, "What a copy
// keeps"): each behaviour was copied as its own kind, not as a base it derives from, and holds
// no address of an object or behaviour of the tree it was copied from. A copy's fields are its
// original's as they were; a reference that must follow the copy is a Ref (redirected into the
// copy), a shortcut that must not be kept is an OwnBehaviourCache (a copy starts empty). A raw
// pointer would go on pointing at the original, and nothing would say so.
#include <utility>
#include <vector>

namespace engine {

class GameObject;

// `pairs`: each object of the original tree with its copy, behaviours cloned. Does nothing in
// a release build.
void CheckCopies(const std::vector<std::pair<const GameObject*, GameObject*>>& pairs);

}  // namespace engine
