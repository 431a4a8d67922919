#include "engine/core/shown_text.h"

namespace engine {

std::string ShownText(std::string_view text) {
    constexpr char kHex[] = "0123456789abcdef";
    std::string shown = "'";
    for (const char c : text.substr(0, kShownTextBytes)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            shown += "\\x";
            shown.push_back(kHex[byte >> 4]);
            shown.push_back(kHex[byte & 0xf]);
        } else {
            shown.push_back(c);
        }
    }
    shown += "'";
    // A cut may split a UTF-8 sequence; the byte count says how much is missing.
    if (text.size() > kShownTextBytes) shown += "... (" + std::to_string(text.size()) + " bytes)";
    return shown;
}

}  // namespace engine
