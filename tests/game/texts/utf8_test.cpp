/*
 * Checks the UTF-8 helper from two sides: whether a whole string is well formed, and how many
 * bytes the character at an offset takes. One table feeds both questions, and a second test covers
 * empty input and offsets at or beyond the end.
 */
#include "game/texts/utf8.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

using game::Utf8;

struct Utf8Case {
    std::string_view bytes;
    bool valid;
    // A malformed start counts as 1, not 0, so a caller stepping by this length still moves
    // forward.
    std::size_t first_length;  // CharacterLength at offset 0
};

TEST(Utf8Test, ClassifiesSequences) {
    // Literals such as "\xD0" "A" are split because A is a hex digit and would otherwise be read
    // as part of the escape. In "ok\xD0" the string is invalid, yet the length is 1 because the o
    // itself is sound.
    const Utf8Case cases[] = {
        {"A", true, 1},
        {"\n", true, 1},
        {"\xD0\xAF", true, 2},              // Я
        {"\xE2\x80\x99", true, 3},          // ’
        {"\xF0\x9F\x98\x80", true, 4},      // U+1F600
        {"\xF4\x8F\xBF\xBF", true, 4},      // U+10FFFF, the last code point
        {"\xEF\xBF\xBF", true, 3},          // U+FFFF
        {"\x80", false, 1},                 // stray continuation byte
        {"\xC0\x80", false, 1},             // overlong NUL
        {"\xC1\xBF", false, 1},             // overlong
        {"\xE0\x80\xAF", false, 1},         // overlong three-byte
        {"\xF0\x80\x80\xAF", false, 1},     // overlong four-byte
        {"\xED\xA0\x80", false, 1},         // encoded surrogate U+D800
        {"\xF4\x90\x80\x80", false, 1},     // past U+10FFFF
        {"\xF5\x80\x80\x80", false, 1},
        {"\xFF", false, 1},
        {"\xD0", false, 1},                 // cut short at the end
        {"\xE2\x80", false, 1},
        {"\xD0" "A", false, 1},             // continuation missing
        {"\xE2\x80" "A", false, 1},
        {"ok\xD0", false, 1},
    };
    for (const Utf8Case& c : cases) {
        EXPECT_EQ(Utf8::IsValid(c.bytes), c.valid) << testing::PrintToString(std::string(c.bytes));
        EXPECT_EQ(Utf8::CharacterLength(c.bytes, 0), c.first_length) << testing::PrintToString(std::string(c.bytes));
    }
}

TEST(Utf8Test, EmptyAndPastTheEnd) {
    EXPECT_TRUE(Utf8::IsValid(""));
    EXPECT_EQ(Utf8::CharacterLength("", 0), 0u);
    // Offset 2 is just past the last byte of "ab"; zero marks the end there and for any larger
    // offset tried.
    EXPECT_EQ(Utf8::CharacterLength("ab", 2), 0u);
    EXPECT_EQ(Utf8::CharacterLength("ab", 99), 0u);
    EXPECT_EQ(Utf8::CharacterLength("a\xD0\xAF", 1), 2u);
}

}  // namespace
