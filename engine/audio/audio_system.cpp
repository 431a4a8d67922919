#include "engine/audio/audio_system.h"

namespace engine {
void AudioSystem::Update() {}
}  // namespace engine
