#pragma once
// Collects the sprites of the running scene into the draw list, far to near, seen through the
// main camera, then the texts standing in the world.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct DrawList;
class SpriteRenderer;
class Camera;
class WorldText;

class RenderSystem {
public:
    void Build(DrawList& list);

    // The first enabled camera in creation order, or null.
    Camera* mainCamera() const { return cameras_.empty() ? nullptr : cameras_.front(); }
    size_t spriteCount() const { return sprites_.size(); }

    // Called by the components as they are enabled and disabled.
    void Register(SpriteRenderer& sprite);
    void Unregister(SpriteRenderer& sprite);
    void Register(Camera& camera);
    void Unregister(Camera& camera);
    void Register(WorldText& text);
    void Unregister(WorldText& text);

private:
    struct Sortable {
        float depth;
        uint64_t order;
        const SpriteRenderer* sprite;
    };
    std::vector<SpriteRenderer*> sprites_;
    std::vector<Camera*> cameras_;  // creation order
    std::vector<WorldText*> texts_;
    std::vector<Sortable> scratch_;
};

}  // namespace engine
