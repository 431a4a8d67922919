#pragma once
// Every sound effect of the process, found by name ("hit_sword", "spawn_zombie"). Definitions
// and scenes name their sounds; each clip is synthesized once, on first use, and shared
// read-only from then on (content/sound/synth/ makes them; there are no sound files).
#include <cstddef>
#include <memory>
#include <string_view>

namespace engine {
class AudioClip;
}

namespace content {

class SoundLibrary {
public:
    SoundLibrary() = delete;

    // The clip named `name`; null for the empty name, which means "no sound" in the data, and
    // for a name the synthesizer does not know (one line on standard error, once per name).
    static std::shared_ptr<const engine::AudioClip> Get(std::string_view name);
    // Whether `name` is a sound effect there is (without making it); the empty name, "no sound",
    // is not one.
    static bool Knows(std::string_view name);
    // Whether the named sound is made to repeat seamlessly (play it with loop on).
    static bool IsLooping(std::string_view name);

    // A looping theme ("menu", "battle", "arena"), made once and shared; null for another name.
    static std::shared_ptr<const engine::AudioClip> Theme(std::string_view name);

    // Makes every sound effect now, so the first scenes find them ready. The desktop's start-up
    // runs it on a thread of its own while the window opens (content/startup_work); it must not
    // run beside another call of Get.
    static void PrepareSounds();
    // Makes every theme now (tens of milliseconds each); likewise never beside a call of Theme.
    static void PrepareThemes();

    // The same work one sound at a time, for a start-up that keeps drawing frames: every
    // sound effect, then every theme, in a fixed order. Makes the next one and returns false
    // while more are left; true once everything is made.
    static bool PrepareStep();
    // How many PrepareStep calls make everything (a loading bar's scale).
    static size_t PrepareSteps();
};

}  // namespace content
