#pragma once
namespace engine {
class Mixer;
// Connects the scene's sound sources to the platform's mixer.
class AudioSystem {
public:
    explicit AudioSystem(Mixer& mixer) : mixer_(mixer) {}
    void Update();
    Mixer& mixer() { return mixer_; }

private:
    Mixer& mixer_;
};
}  // namespace engine
