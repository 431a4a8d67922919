#pragma once
// Every sound effect of the process, found by name ("hit_sword", "spawn_zombie"). Definitions
// and scenes name their sounds; the clips are made once, on first use, and shared read-only.
//
// For now each name gets a short synthesized blip whose pitch, length and timbre follow a hash
// of the name, so different sounds are told apart by ear while the real ones are being made.
#include <memory>
#include <string_view>

namespace engine {
class AudioClip;
}

namespace content {

class SoundLibrary {
public:
    SoundLibrary() = delete;

    // The clip named `name`; null for the empty name, which means "no sound" in the data.
    static std::shared_ptr<const engine::AudioClip> Get(std::string_view name);
};

}  // namespace content
