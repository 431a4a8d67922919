#pragma once
// Every text of the game is UTF-8 (labels, the preferences store, the catalogue). Code that walks a
// text piece by piece (the typewriter) must step over whole characters: a Cyrillic letter is two
// bytes, and half of one is no letter at all.
#include <cstddef>
#include <string_view>

namespace game {

class Utf8 {
public:
    Utf8() = delete;

    // Byte length of the character that starts at `offset`: 1 to 4 for a well-formed UTF-8
    // sequence, 1 for a byte that starts none (a stray continuation byte, an overlong form, an
    // encoded surrogate, a value above U+10FFFF or a sequence cut short), so a walker always makes
    // progress over any bytes. 0 at or past the end.
    static std::size_t CharacterLength(std::string_view text, std::size_t offset);

    // True when the whole text is well-formed UTF-8.
    static bool IsValid(std::string_view text);
};

}  // namespace game
