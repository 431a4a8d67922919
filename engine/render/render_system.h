#pragma once
namespace engine {
struct DrawList;
// Collects the sprites of the running scene into the draw list.
class RenderSystem {
public:
    void Build(DrawList& list);
};
}  // namespace engine
