/*
 * Turns a set of typed preferences into a line-based text file and back, refusing damaged input
 * instead of guessing. Encoding writes a header with the format version, one "tag key value" line
 * per entry, then a trailer holding a checksum of all bytes before it. Decoding works from the
 * outside in: header, version, trailer, checksum, and only then the entries. Escaping keeps raw
 * spaces and newlines out of keys and texts, which is what lets the decoder split lines and fields
 * by plain searches.
 */
#include "engine/prefs/prefs_file_format.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdio>

namespace engine {

namespace {

constexpr std::string_view kMagic = "lanebound-prefs ";
constexpr std::string_view kTrailer = "end ";
constexpr size_t kChecksumDigits = 8;

// Bytes with a one-letter escape; every other control byte is written as \xHH.
struct ShortEscape {
    char raw;
    char letter;
};
// Backslash has to be here because it introduces each escape, and space because it separates the
// fields. Both directions use this table, so changing a letter makes files already written
// unreadable or read differently.
constexpr std::array<ShortEscape, 5> kShortEscapes{{
    {'\\', '\\'}, {' ', 's'}, {'\n', 'n'}, {'\t', 't'}, {'\r', 'r'},
}};

// The type tag of each PrefsValue alternative, in variant index order.
constexpr std::array<char, 3> kTypeTags{'i', 'f', 's'};

constexpr char kHexDigits[] = "0123456789abcdef";

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

// Returns -1 for a character that is not a hex digit. Upper case is accepted when reading although
// the writer emits lower case.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Emits the highest four bits first and keeps leading zeros, so the result has the fixed eight
// digits ParseHex32 insists on: 255 becomes 000000ff.
void AppendHex32(std::string& out, uint32_t value) {
    for (int shift = 28; shift >= 0; shift -= 4) out.push_back(kHexDigits[(value >> shift) & 0xf]);
}

std::optional<uint32_t> ParseHex32(std::string_view text) {
    if (text.size() != kChecksumDigits) return std::nullopt;
    uint32_t value = 0;
    for (char c : text) {
        const int digit = HexValue(c);
        if (digit < 0) return std::nullopt;
        value = (value << 4) | static_cast<uint32_t>(digit);
    }
    return value;
}

template <typename Int>
std::optional<Int> ParseDecimal(std::string_view text) {
    // from_chars takes no leading space or plus sign and reports overflow as an error. Comparing
    // the end pointer also rejects trailing characters, so "12x" fails instead of giving 12.
    Int value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::string DescribeByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Control and non-ASCII bytes are shown as \xHH, so a damaged file cannot put unprintable
    // bytes into the error message.
    if (!IsControl(byte) && byte < 0x80) return std::string(1, c);
    std::string out = "\\x";
    out.push_back(kHexDigits[byte >> 4]);
    out.push_back(kHexDigits[byte & 0xf]);
    return out;
}

PrefsDecodeResult Fail(PrefsProblem problem, std::string reason) {
    PrefsDecodeResult result;
    result.problem = problem;
    result.reason = std::move(reason);
    return result;
}

std::string OnLine(std::string_view what, size_t line) { return std::string(what) + " on line " + std::to_string(line); }

// Decodes the value field of a line whose tag selected alternative `index`.
std::optional<PrefsValue> ParseValue(size_t index, std::string_view field) {
    switch (index) {
        case 0:
            if (auto value = ParseDecimal<int32_t>(field)) return PrefsValue{*value};
            return std::nullopt;
        case 1:
            // Floats travel as their bit pattern, so the value comes back exactly, with no decimal
            // rounding: 0.5 is stored as 3f000000.
            if (auto bits = ParseHex32(field)) return PrefsValue{std::bit_cast<float>(*bits)};
            return std::nullopt;
        default:
            if (auto text = UnescapePrefsField(field)) return PrefsValue{std::move(*text)};
            return std::nullopt;
    }
}

}  // namespace

std::string_view PrefsProblemName(PrefsProblem problem) {
    static constexpr std::array<std::string_view, 5> kNames{"none", "corrupted", "truncated", "newer version", "io error"};
    // Indexed by the enumerator's value, so the names must stay in the enum's order and a new
    // problem needs its name here.
    return kNames[static_cast<size_t>(problem)];
}

uint32_t PrefsChecksum(std::string_view bytes) {
    uint32_t hash = 2166136261u;
    for (char c : bytes) {
        // The cast stops bytes from 0x80 up being sign-extended where char is signed, which would
        // give a different sum per platform. The multiplication wraps modulo 2^32 by design of
        // unsigned arithmetic.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

std::string EscapePrefsField(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (char c : raw) {
        bool escaped = false;
        for (const ShortEscape& e : kShortEscapes) {
            if (c == e.raw) {
                out.push_back('\\');
                out.push_back(e.letter);
                escaped = true;
                break;
            }
        }
        if (escaped) continue;
        const auto byte = static_cast<unsigned char>(c);
        if (IsControl(byte)) {
            out += "\\x";
            out.push_back(kHexDigits[byte >> 4]);
            out.push_back(kHexDigits[byte & 0xf]);
        } else {
            // Bytes from 0x80 up pass through unchanged, so UTF-8 text stays readable in the file.
            out.push_back(c);
        }
    }
    return out;
}

std::optional<std::string> UnescapePrefsField(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (size_t i = 0; i < field.size(); ++i) {
        const char c = field[i];
        // The writer never leaves these raw, so one here means the line was damaged.
        if (IsControl(static_cast<unsigned char>(c)) || c == ' ') return std::nullopt;
        if (c != '\\') {
            out.push_back(c);
            continue;
        }
        // Steps onto the letter after the backslash; a field ending in a lone backslash is
        // rejected.
        if (++i == field.size()) return std::nullopt;
        const char letter = field[i];
        if (letter == 'x') {
            // Here i is at the 'x', so both digits exist only if i + 2 is still inside the field.
            // In "\x1f", i is 1, the size is 4, and the digits sit at 2 and 3.
            if (i + 2 >= field.size()) return std::nullopt;
            const int high = HexValue(field[i + 1]);
            const int low = HexValue(field[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            out.push_back(static_cast<char>((high << 4) | low));
            i += 2;
            continue;
        }
        bool known = false;
        for (const ShortEscape& e : kShortEscapes) {
            if (letter == e.letter) {
                out.push_back(e.raw);
                known = true;
                break;
            }
        }
        if (!known) return std::nullopt;
    }
    return out;
}

std::string EncodePrefsFile(const PrefsEntries& entries) {
    std::string out;
    out.reserve(32 + entries.size() * 32);
    out += kMagic;
    out += std::to_string(kPrefsFormatVersion);
    out.push_back('\n');
    for (const auto& [key, value] : entries) {
        // A float 0.5 under the key "music volume" becomes the line "f music\svolume 3f000000".
        out.push_back(kTypeTags[value.index()]);
        out.push_back(' ');
        out += EscapePrefsField(key);
        out.push_back(' ');
        if (const auto* i = std::get_if<int32_t>(&value)) {
            char digits[16];
            const auto [end, error] = std::to_chars(digits, digits + sizeof digits, *i);
            (void)error;  // 16 bytes always hold an int32
            out.append(digits, end);
        } else if (const auto* f = std::get_if<float>(&value)) {
            AppendHex32(out, std::bit_cast<uint32_t>(*f));
        } else {
            out += EscapePrefsField(std::get<std::string>(value));
        }
        out.push_back('\n');
    }
    // Taken before the trailer is appended, so it covers the header and all entries but not
    // itself. The decoder must sum exactly the same range.
    const uint32_t checksum = PrefsChecksum(out);
    out += kTrailer;
    AppendHex32(out, checksum);
    out.push_back('\n');
    return out;
}

PrefsDecodeResult DecodePrefsFile(std::string_view bytes) {
    if (bytes.empty()) return Fail(PrefsProblem::Truncated, "file is empty");

    const size_t header_end = bytes.find('\n');
    if (header_end == std::string_view::npos) {
        // A cut-off header is still recognisably ours; anything else without a newline is not.
        const bool cut_header = kMagic.starts_with(bytes) || bytes.starts_with(kMagic);
        return cut_header ? Fail(PrefsProblem::Truncated, "file is truncated")
                          : Fail(PrefsProblem::Corrupted, "not a preferences file");
    }
    const std::string_view header = bytes.substr(0, header_end);
    if (!header.starts_with(kMagic)) return Fail(PrefsProblem::Corrupted, "not a preferences file");
    const auto version = ParseDecimal<int>(header.substr(kMagic.size()));
    if (!version || *version < 1) return Fail(PrefsProblem::Corrupted, "bad format version");
    // Checked before the checksum: a newer format may well seal its files differently.
    if (*version > kPrefsFormatVersion) {
        return Fail(PrefsProblem::NewerVersion,
                    "written by a newer version of the game (format " + std::to_string(*version) + ")");
    }

    const std::string_view rest = bytes.substr(header_end + 1);
    if (rest.empty() || rest.back() != '\n') return Fail(PrefsProblem::Truncated, "file is truncated");
    // Searching from the second-last byte skips the newline that ends the trailer and finds the
    // one before it. With no entries there is none, so the trailer starts at 0 and the body is
    // empty.
    const size_t previous_newline = rest.size() >= 2 ? rest.rfind('\n', rest.size() - 2) : std::string_view::npos;
    const size_t trailer_start = previous_newline == std::string_view::npos ? 0 : previous_newline + 1;
    const std::string_view trailer = rest.substr(trailer_start, rest.size() - 1 - trailer_start);
    if (!trailer.starts_with(kTrailer)) return Fail(PrefsProblem::Truncated, "file is truncated");
    const auto stored_checksum = ParseHex32(trailer.substr(kTrailer.size()));
    if (!stored_checksum) return Fail(PrefsProblem::Corrupted, "bad trailer");
    if (PrefsChecksum(bytes.substr(0, header_end + 1 + trailer_start)) != *stored_checksum) {
        return Fail(PrefsProblem::Corrupted, "checksum mismatch");
    }

    PrefsDecodeResult result;
    std::string_view body = rest.substr(0, trailer_start);
    size_t line_number = 1;
    while (!body.empty()) {
        ++line_number;
        const size_t line_end = body.find('\n');  // the body always ends with one
        const std::string_view line = body.substr(0, line_end);
        body.remove_prefix(line_end + 1);

        if (line.size() < 2 || line[1] != ' ') return Fail(PrefsProblem::Corrupted, OnLine("malformed entry", line_number));
        size_t type_index = kTypeTags.size();
        for (size_t t = 0; t < kTypeTags.size(); ++t) {
            if (kTypeTags[t] == line[0]) type_index = t;
        }
        if (type_index == kTypeTags.size()) {
            return Fail(PrefsProblem::Corrupted, OnLine("unknown type tag '" + DescribeByte(line[0]) + "'", line_number));
        }
        const std::string_view fields = line.substr(2);
        const size_t separator = fields.find(' ');
        // Exactly one space may remain after the tag, since spaces inside a key or text are
        // escaped. An empty text is still valid: "s name " has its separator at the end and an
        // empty value.
        if (separator == std::string_view::npos || fields.find(' ', separator + 1) != std::string_view::npos) {
            return Fail(PrefsProblem::Corrupted, OnLine("malformed entry", line_number));
        }
        auto key = UnescapePrefsField(fields.substr(0, separator));
        if (!key) return Fail(PrefsProblem::Corrupted, OnLine("bad escape in key", line_number));
        auto value = ParseValue(type_index, fields.substr(separator + 1));
        if (!value) {
            return Fail(PrefsProblem::Corrupted,
                        OnLine(type_index == 2 ? "bad escape in text" : "bad number", line_number));
        }
        // emplace leaves an existing key alone and reports it, so a repeated key rejects the whole
        // file instead of silently picking one value. As with the other failures, entries decoded
        // so far are dropped.
        if (!result.entries.emplace(std::move(*key), std::move(*value)).second) {
            return Fail(PrefsProblem::Corrupted, OnLine("duplicate key", line_number));
        }
    }
    return result;
}

}  // namespace engine
