#pragma once
// Every sound and theme of the game, synthesized from code: there are no sound files. Each call
// renders afresh (the same samples every time, from fixed seeds); whoever plays sounds keeps the
// clips it builds, once per process.
#include <memory>
#include <span>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace content {

// A one-shot or ambience by the name unit definitions and scenes use ("hit_sword", "wind", ...);
// nullptr for a name the synthesizer does not know. The clip carries the name it was asked by.
std::shared_ptr<const engine::AudioClip> SynthesizeSound(std::string_view name);
std::span<const std::string_view> KnownSoundNames();
// The sounds made to repeat seamlessly ("wind", "dark_forest", "shuriken_whirr"): play them with
// loop on. They are not faded at their ends, which would make a gap at every repeat.
bool IsLoopingSound(std::string_view name);

// A looping theme: "menu", "battle" or "arena"; nullptr for any other name. Clips are named
// "theme_<name>". A theme is tens of seconds long and takes longest to make, so callers may make
// it when it first plays.
std::shared_ptr<const engine::AudioClip> SynthesizeTheme(std::string_view name);
std::span<const std::string_view> KnownThemeNames();

}  // namespace content
