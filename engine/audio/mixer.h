#pragma once
// The mixer interface a backend implements; sources play clips through it.
namespace engine {
class Mixer {
public:
    virtual ~Mixer() = default;
};
}  // namespace engine
