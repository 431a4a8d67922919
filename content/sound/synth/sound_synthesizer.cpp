/*
 * Turns a sound or theme name into a finished audio clip, and answers which names exist and which
 * sounds loop. Sounds are looked up in the recipe table, built and finished; themes are rendered
 * from their score. Clips are made anew on each call, so reuse is up to the caller.
 */
#include "content/sound/synth/sound_synthesizer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/sound/synth/sound_recipes.h"
#include "content/sound/synth/theme_scores.h"

namespace content {
namespace {

// Copies views, not text, so the table's strings must outlive the result.
template <typename Table>
std::vector<std::string_view> NamesOf(const Table& table) {
    std::vector<std::string_view> names;
    for (const auto& entry : table) names.push_back(entry.name);
    return names;
}

// Exact match; null when absent.
const synth::SoundRecipe* FindRecipe(std::string_view name) {
    const auto recipes = synth::SoundRecipes();
    const auto it = std::find_if(recipes.begin(), recipes.end(), [&](const auto& r) { return r.name == name; });
    return it == recipes.end() ? nullptr : &*it;
}

}  // namespace

std::shared_ptr<const engine::AudioClip> SynthesizeSound(std::string_view name) {
    const synth::SoundRecipe* recipe = FindRecipe(name);
    if (!recipe) return nullptr;
    synth::SampleBuffer samples = recipe->build();
    if (recipe->loops) {
        // Loops take a separate finish because a fade at the ends would break the seam.
        synth::FinishLoop(samples, recipe->level);
    } else {
        synth::FinishOneShot(samples, recipe->level);
    }
    return std::make_shared<const engine::AudioClip>(std::string(name), std::move(samples), synth::kSampleRate);
}

std::span<const std::string_view> KnownSoundNames() {
    // Static because the returned span points into it.
    static const std::vector<std::string_view> names = NamesOf(synth::SoundRecipes());
    return names;
}

// An unknown name gives false.
bool IsLoopingSound(std::string_view name) {
    const synth::SoundRecipe* recipe = FindRecipe(name);
    return recipe && recipe->loops;
}

std::shared_ptr<const engine::AudioClip> SynthesizeTheme(std::string_view name) {
    const auto themes = synth::ThemeScores();
    const auto it = std::find_if(themes.begin(), themes.end(), [&](const auto& t) { return t.name == name; });
    if (it == themes.end()) return nullptr;
    // The lookup uses the bare name; only the clip gets the prefix.
    return std::make_shared<const engine::AudioClip>("theme_" + std::string(name), synth::RenderSong(it->score()),
                                                     synth::kSampleRate);
}

std::span<const std::string_view> KnownThemeNames() {
    static const std::vector<std::string_view> names = NamesOf(synth::ThemeScores());
    return names;
}

}  // namespace content
