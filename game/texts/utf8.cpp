#include "game/texts/utf8.h"

namespace game {

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0u) == 0x80u; }

// Length of a well-formed sequence at `offset`, or 0 if the bytes there form none. The second
// byte's allowed range is narrowed for the lead bytes E0, ED, F0 and F4: that is what rules out
// overlong forms, surrogates and values past U+10FFFF (RFC 3629, table 3-7 of Unicode).
std::size_t WellFormedLength(std::string_view text, std::size_t offset) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[offset + i]); };
    const std::size_t left = text.size() - offset;
    const unsigned char lead = byte(0);
    if (lead < 0x80u) return 1;

    std::size_t length = 0;
    unsigned char second_min = 0x80u;
    unsigned char second_max = 0xBFu;
    if (lead >= 0xC2u && lead <= 0xDFu) {
        length = 2;
    } else if (lead >= 0xE0u && lead <= 0xEFu) {
        length = 3;
        if (lead == 0xE0u) second_min = 0xA0u;
        if (lead == 0xEDu) second_max = 0x9Fu;
    } else if (lead >= 0xF0u && lead <= 0xF4u) {
        length = 4;
        if (lead == 0xF0u) second_min = 0x90u;
        if (lead == 0xF4u) second_max = 0x8Fu;
    } else {
        return 0;
    }
    if (left < length) return 0;
    if (byte(1) < second_min || byte(1) > second_max) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (!IsContinuation(byte(i))) return 0;
    }
    return length;
}

}  // namespace

std::size_t Utf8::CharacterLength(std::string_view text, std::size_t offset) {
    if (offset >= text.size()) return 0;
    const std::size_t length = WellFormedLength(text, offset);
    return length == 0 ? 1 : length;
}

bool Utf8::IsValid(std::string_view text) {
    for (std::size_t offset = 0; offset < text.size();) {
        const std::size_t length = WellFormedLength(text, offset);
        if (length == 0) return false;
        offset += length;
    }
    return true;
}

}  // namespace game
