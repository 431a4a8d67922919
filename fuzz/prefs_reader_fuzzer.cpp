// libFuzzer target for the preferences file reader. Whatever bytes sit in the file, reading
// must end in one of two ways: every entry, which then writes back to the very same bytes and
// entries, or a problem with a one-line reason and nothing loaded (the store then starts fresh).
//
// The checksum would stop almost every mutated input at the trailer, so each input is also
// read a second time as the body of a file sealed with a correct header and trailer: that is
// what reaches the line, escape and number parsers.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/prefs/prefs_file_format.h"

namespace {

using engine::PrefsEntries;
using engine::PrefsProblem;
using engine::PrefsValue;

[[noreturn]] void Fault(const char* what) {
    std::fprintf(stderr, "prefs_reader_fuzzer: %s\n", what);
    std::abort();
}

// Variant equality would call a stored NaN different from itself.
bool SameValue(const PrefsValue& a, const PrefsValue& b) {
    if (a.index() != b.index()) return false;
    if (const auto* fa = std::get_if<float>(&a)) {
        return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b));
    }
    return a == b;
}

bool SameEntries(const PrefsEntries& a, const PrefsEntries& b) {
    if (a.size() != b.size()) return false;
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
        if (ia->first != ib->first || !SameValue(ia->second, ib->second)) return false;
    }
    return true;
}

void CheckRead(std::string_view bytes) {
    const engine::PrefsDecodeResult read = engine::DecodePrefsFile(bytes);
    if (read.problem != PrefsProblem::None) {
        if (!read.entries.empty()) Fault("a rejected file still handed out entries");
        if (read.reason.empty()) Fault("a rejected file has no reason");
        if (read.reason.find('\n') != std::string::npos) Fault("the reason is not one line");
        if (engine::PrefsProblemName(read.problem).empty()) Fault("the problem has no name");
        return;
    }
    if (!read.reason.empty()) Fault("an accepted file carries a reason");
    // What was read must save and read back unchanged, or the next start would lose it.
    const std::string written = engine::EncodePrefsFile(read.entries);
    const engine::PrefsDecodeResult again = engine::DecodePrefsFile(written);
    if (again.problem != PrefsProblem::None) Fault("a file written from accepted entries is rejected");
    if (!SameEntries(read.entries, again.entries)) Fault("entries change on a write and read");
    if (engine::EncodePrefsFile(again.entries) != written) Fault("writing is not stable");
}

std::string Sealed(std::string_view body) {
    std::string file = "lanebound-prefs " + std::to_string(engine::kPrefsFormatVersion) + "\n";
    file.append(body);
    if (!body.empty() && body.back() != '\n') file.push_back('\n');
    char trailer[16];
    std::snprintf(trailer, sizeof trailer, "end %08x\n", static_cast<unsigned>(engine::PrefsChecksum(file)));
    return file + trailer;
}

void CheckEscapes(std::string_view raw) {
    const std::string escaped = engine::EscapePrefsField(raw);
    for (char c : escaped) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') Fault("an escaped field holds a separator");
    }
    const auto back = engine::UnescapePrefsField(escaped);
    if (!back || *back != raw) Fault("a field does not survive escaping");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckRead(bytes);
    CheckRead(Sealed(bytes));
    CheckEscapes(bytes);
    return 0;
}
