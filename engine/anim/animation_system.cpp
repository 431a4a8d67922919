#include "engine/anim/animation_system.h"

namespace engine {
void AnimationSystem::Update(float) {}
}  // namespace engine
