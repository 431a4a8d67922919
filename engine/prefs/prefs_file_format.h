#pragma once
// The on-disk form of the preferences store, kept apart from the file handling so the parser can
// be fed any bytes directly.
//
//   lanebound-prefs 1            header: magic and format version
//   i <key> <decimal int32>      one line per key, sorted by key
//   f <key> <8 hex digits>       a float as its IEEE-754 bit pattern, so every value round-trips
//   s <key> <text>
//   end <8 hex digits>           FNV-1a of every byte before this line
//
// Keys and texts are arbitrary bytes. A field never holds a raw space or control byte: backslash,
// space, newline, tab and CR become \\ \s \n \t \r, other control bytes \xHH; bytes from 0x80 up
// (UTF-8) are written as they are so the file stays readable. The trailer catches truncation and
// the checksum catches any other damage, so a file is either read whole or rejected with a reason.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// One value of one kind per key; the alternative's index is the kind.
using PrefsValue = std::variant<int32_t, float, std::string>;
using PrefsEntries = std::map<std::string, PrefsValue, std::less<>>;

inline constexpr int kPrefsFormatVersion = 1;

// Why a preferences file could not be used, in the spirit of save-game error flags: each tells
// the player (and a test) something different about what happened to the file.
enum class PrefsProblem {
    None,          // read fine, or there was no file yet (first launch)
    Corrupted,     // damaged or not ours: bad checksum, unknown tag, bad escape, bad number
    Truncated,     // ends before its trailer: an interrupted copy, a full disk
    NewerVersion,  // written by a newer game whose format this one does not know
    IoError,       // the file exists but could not be read
};

std::string_view PrefsProblemName(PrefsProblem problem);

struct PrefsDecodeResult {
    PrefsEntries entries;
    PrefsProblem problem = PrefsProblem::None;
    std::string reason;  // short human-readable detail, such as "checksum mismatch"; empty when fine
};

std::string EncodePrefsFile(const PrefsEntries& entries);
PrefsDecodeResult DecodePrefsFile(std::string_view bytes);

// Exposed so tests can build files that are valid except for the one fault they check.
uint32_t PrefsChecksum(std::string_view bytes);
std::string EscapePrefsField(std::string_view raw);
std::optional<std::string> UnescapePrefsField(std::string_view field);

}  // namespace engine
