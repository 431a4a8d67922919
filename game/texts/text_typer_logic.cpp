/*
 * Walks a text by Utf8::CharacterLength, once to count its characters and once more to cut them
 * out.
 */
#include "game/texts/text_typer_logic.h"

#include "game/texts/utf8.h"

namespace game {

namespace {

std::size_t CountCharacters(std::string_view story) {
    std::size_t count = 0;
    // The length is at least 1 while offset is inside the text, so the loop always ends.
    for (std::size_t offset = 0; offset < story.size(); offset += Utf8::CharacterLength(story, offset)) ++count;
    return count;
}

}  // namespace

std::vector<std::string> TextTyperLogic::Characters(std::string_view story) {
    std::vector<std::string> characters;
    characters.reserve(CountCharacters(story));
    for (std::size_t offset = 0; offset < story.size();) {
        const std::size_t length = Utf8::CharacterLength(story, offset);
        characters.emplace_back(story.substr(offset, length));
        offset += length;
    }
    return characters;
}

float TextTyperLogic::TypingDuration(std::string_view story) {
    const std::size_t count = CountCharacters(story);
    // Zero is handled apart because count is unsigned and count - 1 would wrap. Five characters
    // take 4 * 0.025 = 0.1 s.
    return count == 0 ? 0.0f : static_cast<float>(count - 1) * kCharacterInterval;
}

}  // namespace game
