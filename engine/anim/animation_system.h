#pragma once
namespace engine {
// Advances every animator of the running scene and fires its animation events.
class AnimationSystem {
public:
    void Update(float deltaTime);
};
}  // namespace engine
