#pragma once
// The one table of interned names behind the engine's and the game's handles (Tag, Message, a
// unit's kind): a name is stored once, so two handles of the same name hold the same pointer and
// compare as pointers. Names are interned where objects and clips are made, on the game's one
// thread (the start-up threads only paint pictures and make sounds), so the table needs no lock;
// it is never emptied, and a stored name never moves.
#include <string>
#include <string_view>

namespace engine {

const std::string* InternName(std::string_view name);

}  // namespace engine
