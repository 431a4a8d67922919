#include "content/sound/sound_library.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "content/sound/synth/sound_synthesizer.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/program_name.h"

namespace content {
namespace {

// Menu scenes name their interface sounds by role; the synthesizer has one click and one coin,
// which serve every role until a role gets a sound of its own (the synthesizer is asked first).
struct Alias {
    std::string_view name, sound;
};
constexpr Alias kAliases[] = {
    {"ui_click", "click"}, {"ui_open", "click"},     {"ui_scroll", "click"},
    {"ui_slot", "click"},  {"ui_pick", "click"},     {"ui_purchase", "coin"},
};

std::shared_ptr<const engine::AudioClip> Synthesize(std::string_view name) {
    if (auto clip = SynthesizeSound(name)) return clip;
    for (const Alias& a : kAliases)
        if (a.name == name) return SynthesizeSound(a.sound);
    return nullptr;
}

}  // namespace

std::shared_ptr<const engine::AudioClip> SoundLibrary::Get(std::string_view name) {
    if (name.empty()) return nullptr;
    // Unknown names are cached too (as null), so a gap in the sounds costs one lookup and one
    // line, however often it is asked for.
    static std::map<std::string, std::shared_ptr<const engine::AudioClip>, std::less<>> clips;
    if (auto it = clips.find(name); it != clips.end()) return it->second;
    std::shared_ptr<const engine::AudioClip> clip = Synthesize(name);
    if (!clip) std::fprintf(stderr, "%s: no sound named \"%.*s\"\n", engine::ProgramName(), static_cast<int>(name.size()), name.data());
    clips.emplace(std::string(name), clip);
    return clip;
}

bool SoundLibrary::Knows(std::string_view name) {
    for (std::string_view known : KnownSoundNames())
        if (known == name) return true;
    for (const Alias& a : kAliases)
        if (a.name == name) return true;
    return false;
}

bool SoundLibrary::IsLooping(std::string_view name) { return IsLoopingSound(name); }

std::shared_ptr<const engine::AudioClip> SoundLibrary::Theme(std::string_view name) {
    static std::map<std::string, std::shared_ptr<const engine::AudioClip>, std::less<>> themes;
    if (auto it = themes.find(name); it != themes.end()) return it->second;
    return themes.emplace(std::string(name), SynthesizeTheme(name)).first->second;
}

void SoundLibrary::PrepareSounds() {
    for (std::string_view name : KnownSoundNames()) Get(name);
    for (const Alias& a : kAliases) Get(a.name);
}

void SoundLibrary::PrepareThemes() {
    for (std::string_view name : KnownThemeNames()) Theme(name);
}

namespace {

struct Step {
    std::string_view name;
    bool theme;
};

const std::vector<Step>& Steps() {
    static const std::vector<Step> steps = [] {
        std::vector<Step> s;
        for (std::string_view name : KnownSoundNames()) s.push_back({name, false});
        for (const Alias& a : kAliases) s.push_back({a.name, false});
        for (std::string_view name : KnownThemeNames()) s.push_back({name, true});
        return s;
    }();
    return steps;
}

size_t stepsDone = 0;

}  // namespace

bool SoundLibrary::PrepareStep() {
    const std::vector<Step>& steps = Steps();
    if (stepsDone < steps.size()) {
        const Step& s = steps[stepsDone++];
        if (s.theme) {
            Theme(s.name);
        } else {
            Get(s.name);
        }
    }
    return stepsDone >= steps.size();
}

size_t SoundLibrary::PrepareSteps() { return Steps().size(); }

}  // namespace content
