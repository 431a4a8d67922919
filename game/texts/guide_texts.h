#pragma once
// The game's own guiding lines, beside the catalogue: the tutorial's lane hint, the end screen's
// tips, and the answers a menu gives instead of doing nothing (too few gems, a locked unit,
// purchases this build cannot make). Each line is written in English and Russian; the current
// language picks one, and any language but "ru" reads English, so a guide line is never blank.
#include <span>
#include <string>
#include <string_view>

namespace game {

struct GuideLine {
    std::string_view key;
    std::string_view english;
    std::string_view russian;
};

class GuideTexts {
public:
    GuideTexts() = delete;
    // The line of `key` in GlobalTranslateSystem::language; the key itself for an unknown key,
    // so a missing line shows where it is missing.
    static std::string Get(std::string_view key);
    static std::span<const GuideLine> Lines();
};

}  // namespace game
