/*
 * Tests the escaping of single fields and the encoding of whole files. Round trips require that
 * reading gives back exactly what was written. Damaged input must be reported, by an empty
 * optional for a field and by a problem other than None for a file.
 */
#include "engine/prefs/prefs_file_format.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::PrefsProblem;

TEST(PrefsFileFormatTest, EveryByteEscapesToAFieldWithoutSpacesOrControlsAndBack) {
    std::string all_bytes;
    for (int b = 0; b < 256; ++b) all_bytes.push_back(static_cast<char>(b));
    const std::string field = engine::EscapePrefsField(all_bytes);
    for (char c : field) {
        // Where char is signed, bytes from 0x80 up would be negative and wrongly count as below
        // 0x20.
        const auto byte = static_cast<unsigned char>(c);
        ASSERT_FALSE(byte < 0x20 || byte == 0x7f || byte == ' ') << "raw byte " << int{byte} << " in " << field;
    }
    EXPECT_EQ(engine::UnescapePrefsField(field), all_bytes);
}

TEST(PrefsFileFormatTest, MalformedEscapesAreRejected) {
    // Covers a lone backslash, an unknown letter, missing or bad hex digits, and a raw space and
    // tab.
    for (const char* bad : {"\\", "\\q", "\\x", "\\x4", "\\xg0", "a b", "tab\there"}) {
        EXPECT_FALSE(engine::UnescapePrefsField(bad).has_value()) << bad;
    }
}

TEST(PrefsFileFormatTest, AnEmptyStoreIsAValidFile) {
    const std::string bytes = engine::EncodePrefsFile({});
    const auto decoded = engine::DecodePrefsFile(bytes);
    EXPECT_EQ(decoded.problem, PrefsProblem::None) << decoded.reason;
    EXPECT_TRUE(decoded.entries.empty());
}

TEST(PrefsFileFormatTest, EveryProperPrefixOfAFileIsRejected) {
    // Whatever point a copy or a full disk cuts a file at, it must never load as a smaller state.
    engine::PrefsEntries entries;
    entries["Gold"] = int32_t{1200};
    entries["Language"] = std::string("ru");
    entries["Speed"] = 0.5f;
    const std::string bytes = engine::EncodePrefsFile(entries);
    for (size_t length = 0; length < bytes.size(); ++length) {
        const auto decoded = engine::DecodePrefsFile(std::string_view(bytes).substr(0, length));
        EXPECT_NE(decoded.problem, PrefsProblem::None) << "prefix of " << length << " bytes loaded";
    }
    // Only the full length may load, which also rules out a decoder that rejects everything.
    EXPECT_EQ(engine::DecodePrefsFile(bytes).entries, entries);
}

}  // namespace
