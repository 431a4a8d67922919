#pragma once
// What the story typewriter writes and when, apart from any label or routine: the pieces it
// appends one by one and how long a text takes. The typewriter behaviour appends piece after
// piece to its label and waits `kCharacterInterval` of game time after each.
#include <string>
#include <string_view>
#include <vector>

namespace game {

class TextTyperLogic {
public:
    TextTyperLogic() = delete;

    // 40 characters per second of game time.
    static constexpr float kCharacterInterval = 0.025f;

    // The story split into the characters the typewriter appends, in order. A character is one
    // whole UTF-8 sequence, so a Cyrillic letter (two bytes) or the typographic apostrophe (three)
    // always appears at once and the label never holds half a letter; a line break is one
    // character. A byte that starts no well-formed sequence is a character of its own, so any
    // label text is typed back byte for byte.
    static std::vector<std::string> Characters(std::string_view story);

    // Game seconds from the start of typing until the text is complete: the first character is
    // shown at once, so (n - 1) intervals for n characters, and 0 for an empty text.
    static float TypingDuration(std::string_view story);
};

}  // namespace game
