// The synthesized sounds and themes: every name the game uses makes a clean, playable clip (right
// rate, sensible level, no DC, no click at either end), the same one on every run, and the loops
// and themes repeat without a seam.
#include "content/sound/synth/sound_synthesizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "game/battle/units/unit_data_loader.h"

namespace content {
namespace {

constexpr int kRate = 44100;

struct Levels {
    float peak = 0;
    double mean = 0;
    bool finite = true;
};

Levels Measure(const std::vector<float>& samples) {
    Levels levels;
    double sum = 0;
    for (float s : samples) {
        if (!std::isfinite(s)) levels.finite = false;
        levels.peak = std::max(levels.peak, std::abs(s));
        sum += s;
    }
    levels.mean = samples.empty() ? 0 : sum / static_cast<double>(samples.size());
    return levels;
}

float MaxAbs(const std::vector<float>& samples, size_t from, size_t count) {
    float peak = 0;
    for (size_t n = from; n < std::min(samples.size(), from + count); ++n) peak = std::max(peak, std::abs(samples[n]));
    return peak;
}

// The jump from the last sample to the first, against the largest step of the music just before
// and just after the loop point: a cut-off note or a missing tail makes the seam stand out.
struct Seam {
    float jump;
    float largestNearbyStep;
};

Seam MeasureSeam(const std::vector<float>& s) {
    constexpr size_t kNearby = 256;
    float nearby = 0;
    for (size_t n = 1; n < kNearby; ++n) {
        nearby = std::max(nearby, std::abs(s[n] - s[n - 1]));
        nearby = std::max(nearby, std::abs(s[s.size() - n] - s[s.size() - n - 1]));
    }
    return {std::abs(s.front() - s.back()), nearby};
}

// Themes take a while to make in a sanitized build: each is made once for the checks that only
// read it (the determinism checks make their own).
std::shared_ptr<const engine::AudioClip> Theme(std::string_view name) {
    static std::map<std::string, std::shared_ptr<const engine::AudioClip>, std::less<>> made;
    auto it = made.find(name);
    if (it == made.end()) it = made.emplace(std::string(name), SynthesizeTheme(name)).first;
    return it->second;
}

class EverySound : public ::testing::TestWithParam<std::string_view> {};

TEST_P(EverySound, IsAPlayableCleanClip) {
    const std::string_view name = GetParam();
    const auto clip = SynthesizeSound(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), name);
    EXPECT_EQ(clip->sampleRate(), kRate);
    const auto& s = clip->samples();
    ASSERT_GT(s.size(), static_cast<size_t>(kRate / 50)) << "shorter than 20 ms";
    EXPECT_LT(clip->length(), 10.0);

    const Levels levels = Measure(s);
    EXPECT_TRUE(levels.finite);
    EXPECT_GT(levels.peak, 0.05f);
    EXPECT_LE(levels.peak, 0.9f);
    EXPECT_LT(std::abs(levels.mean), 0.005) << "DC offset";

    // Near silence at both ends: a one-shot is faded over its first and last milliseconds; a loop
    // starts on a quiet zero crossing and its end runs into its start.
    const size_t ms = kRate / 1000;
    if (IsLoopingSound(name)) {
        EXPECT_LT(std::abs(s.front()), 0.02f);
        EXPECT_LT(std::abs(s.back()), 0.02f);
        const Seam seam = MeasureSeam(s);
        EXPECT_LE(seam.jump, std::max(0.01f, seam.largestNearbyStep)) << "audible seam";
    } else {
        EXPECT_LT(std::abs(s.front()), 0.005f) << "starts with a click";
        EXPECT_LT(MaxAbs(s, 0, ms / 4), 0.05f) << "starts with a click";
        EXPECT_LT(MaxAbs(s, s.size() - ms, ms), 0.02f) << "ends with a click";
        EXPECT_LT(clip->length(), 2.5) << "one-shots are short";
    }
}

TEST_P(EverySound, IsTheSameEveryTime) {
    const auto first = SynthesizeSound(GetParam());
    const auto second = SynthesizeSound(GetParam());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->samples(), second->samples());
}

INSTANTIATE_TEST_SUITE_P(SoundSynthesizer, EverySound, ::testing::ValuesIn(KnownSoundNames()),
                         [](const auto& info) { return std::string(info.param); });

TEST(SoundSynthesizerTest, KnowsEverySoundTheGameNames) {
    const std::set<std::string_view> known(KnownSoundNames().begin(), KnownSoundNames().end());
    EXPECT_EQ(known.size(), KnownSoundNames().size()) << "a name is listed twice";
    for (const std::string_view name :
         {"hit_sword", "hit_mace", "hit_bat", "hit_dagger", "hit_bow", "hit_gun", "hit_wrench", "hit_magic",
          "hit_claw", "hit_bite", "hit_spit", "hit_snow", "hit_heavy", "hit_turret", "spawn_enemy", "spawn_strong",
          "spawn_zombie", "spawn_turret", "death_ally", "death_enemy", "summon", "click", "victory", "defeat",
          "level_up", "new_wave", "shell_hit", "shell_block", "wind", "dark_forest", "shuriken_whirr", "coin",
          "mana_boost", "base_hit"}) {
        EXPECT_TRUE(known.contains(name)) << name;
    }
}

TEST(SoundSynthesizerTest, EverySoundTheUnitDefinitionsNameExists) {
    game::UnitDataRegistry registry;
    const auto error = registry.LoadShipped();
    ASSERT_FALSE(error) << error->Line();
    ASSERT_FALSE(registry.empty());
    for (const std::string_view unitClass : registry.UnitClasses()) {
        const game::UnitData* unit = registry.FindUnitData(unitClass);
        ASSERT_NE(unit, nullptr);
        for (const std::string& sound : {unit->hit_sfx, unit->spawn_sfx}) {
            if (sound.empty()) continue;  // a kind may have no spawn sound
            EXPECT_NE(SynthesizeSound(sound), nullptr) << unitClass << " names \"" << sound << "\"";
        }
    }
}

TEST(SoundSynthesizerTest, OnlyTheAmbienceAndTheWhirrLoop) {
    EXPECT_TRUE(IsLoopingSound("wind"));
    EXPECT_TRUE(IsLoopingSound("dark_forest"));
    EXPECT_TRUE(IsLoopingSound("shuriken_whirr"));
    EXPECT_FALSE(IsLoopingSound("hit_sword"));
    EXPECT_FALSE(IsLoopingSound("victory"));
    EXPECT_FALSE(IsLoopingSound("no_such_sound"));
}

TEST(SoundSynthesizerTest, UnknownNamesGiveNothing) {
    for (const std::string_view name : {"", "HIT_SWORD", "hit_sword ", " hit_sword", "hit", "menu", "theme_menu"}) {
        EXPECT_EQ(SynthesizeSound(name), nullptr) << '"' << name << '"';
    }
    for (const std::string_view name : {"", "Menu", "menu ", "hit_sword", "theme_menu", "default"}) {
        EXPECT_EQ(SynthesizeTheme(name), nullptr) << '"' << name << '"';
    }
}

class EveryTheme : public ::testing::TestWithParam<std::string_view> {};

TEST_P(EveryTheme, IsASeamlessLoopOfBoundedLength) {
    const auto clip = Theme(GetParam());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "theme_" + std::string(GetParam()));
    EXPECT_EQ(clip->sampleRate(), kRate);
    EXPECT_GT(clip->length(), 16.0);
    EXPECT_LE(clip->length(), 40.0);

    const auto& s = clip->samples();
    const Levels levels = Measure(s);
    EXPECT_TRUE(levels.finite);
    EXPECT_GT(levels.peak, 0.05f);
    EXPECT_LE(levels.peak, 0.9f);
    EXPECT_LT(std::abs(levels.mean), 0.005);

    const Seam seam = MeasureSeam(s);
    EXPECT_LT(seam.jump, 0.1f);
    EXPECT_LE(seam.jump, 0.5f * seam.largestNearbyStep) << "the loop point stands out from the music around it";
}

TEST_P(EveryTheme, IsTheSameEveryTime) {
    const auto first = Theme(GetParam());
    const auto second = SynthesizeTheme(GetParam());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->samples(), second->samples());
}

INSTANTIATE_TEST_SUITE_P(SoundSynthesizer, EveryTheme, ::testing::ValuesIn(KnownThemeNames()),
                         [](const auto& info) { return std::string(info.param); });

TEST(SoundSynthesizerTest, ThemesAreMenuBattleAndArenaAndSoundDifferent) {
    ASSERT_EQ(KnownThemeNames().size(), 3u);
    const auto menu = Theme("menu");
    const auto battle = Theme("battle");
    const auto arena = Theme("arena");
    ASSERT_TRUE(menu && battle && arena);
    // Different tempos make different loop lengths; a copy-paste of one score would not.
    EXPECT_NE(menu->samples().size(), battle->samples().size());
    EXPECT_NE(battle->samples().size(), arena->samples().size());
    EXPECT_NE(menu->samples().size(), arena->samples().size());
}

}  // namespace
}  // namespace content
