// The desktop's start-up: the art, the sound effects and the themes on threads of their own.
// None of the three touches what another makes.
#include <optional>
#include <thread>

#include "content/art/art_generator.h"
#include "content/scenes/startup_work.h"
#include "content/sound/sound_library.h"

namespace content {
namespace {

std::optional<std::jthread> art, sounds, themes;

}  // namespace

void StartupWork::Begin() {
    art.emplace([] { game::art::GenerateArt(); });
    sounds.emplace([] { SoundLibrary::PrepareSounds(); });
    themes.emplace([] { SoundLibrary::PrepareThemes(); });
}

void StartupWork::Join() {
    art.reset();
    sounds.reset();
    themes.reset();
    soundsDone_ = true;
}

}  // namespace content
