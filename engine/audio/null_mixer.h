#pragma once
#include "engine/audio/mixer.h"
namespace engine {
// Plays nothing; keeps just enough state for sources to behave as if sound ran.
class NullMixer : public Mixer {};
}  // namespace engine
