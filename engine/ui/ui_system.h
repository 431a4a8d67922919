#pragma once
namespace engine {
struct DrawList;
// Hit-tests new touches against the interface and collects its widgets for drawing.
class UiSystem {
public:
    void HandleInput();
    void Build(DrawList& list);
};
}  // namespace engine
