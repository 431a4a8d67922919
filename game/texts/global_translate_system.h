#pragma once
// The text catalogue: turns a text key into the text of the current language. A key is the
// English text of a label itself ("Menu", "Player Level:"), or a short code for the long texts
// ("Tutorial1"). Keys are matched exactly: case, spaces, punctuation and the trailing colon count.
//
// "Nothing" (std::nullopt) is a real answer, not an error: a label given nothing shows no text.
// Callers that append punctuation or numbers use `.value_or("")`.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace game {

// A row of the short-text or statistics-text table: the key is the English text.
struct CatalogueText {
    std::string_view key;
    std::string_view russian;
};

// A row of the long-text table: the key is a code, so both languages are listed.
struct CatalogueLongText {
    std::string_view key;
    std::string_view english;
    std::string_view russian;
};

class GlobalTranslateSystem {
public:
    GlobalTranslateSystem() = delete;

    // "en" or "ru", lower case, compared exactly. The scene manager copies it from the stored
    // "Language" whenever its scene is created; until then it is empty, and an empty or any other
    // value translates nothing at all.
    static inline std::string language;

    // "ru": the Russian text, or nothing if `code` is not in the short-text table.
    // "en": `code` itself, listed or not (the key is the English text).
    static std::optional<std::string> TranslateShortText(std::string_view code);
    // The same rules over the statistics-text table.
    static std::optional<std::string> TranslateStatsText(std::string_view code);
    // "ru" or "en": the text of that language for `code`; nothing if `code` is not a long text.
    static std::optional<std::string> TranslateLongText(std::string_view code);

    // The tables themselves, for the checks that every text is whole in both languages.
    static std::span<const CatalogueText> ShortTexts();
    static std::span<const CatalogueText> StatsTexts();
    static std::span<const CatalogueLongText> LongTexts();
};

}  // namespace game
