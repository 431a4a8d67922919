#pragma once
// Collects the sprites of the running scene into the draw list, far to near, seen through the
// main camera, then the texts standing in the world. Quads that do not overlap may trade places
// so that fewer runs of one atlas reach the backend (see BatchMerger); the picture is the same.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/affine2d.h"
#include "engine/core/math.h"
#include "engine/render/batch_merger.h"
#include "engine/render/draw_list.h"
#include "engine/render/turn_memo.h"

namespace engine {

class SpriteRenderer;
class Camera;
class WorldText;
class Transform;

class RenderSystem {
public:
    void Build(DrawList& list);

    // The first enabled camera in creation order, or null.
    Camera* mainCamera() const { return cameras_.empty() ? nullptr : cameras_.front(); }
    size_t spriteCount() const { return spriteCount_; }

    // Called by the components as they are enabled and disabled.
    void Register(SpriteRenderer& sprite);
    void Unregister(SpriteRenderer& sprite);
    void Register(Camera& camera);
    void Unregister(Camera& camera);
    void Register(WorldText& text);
    void Unregister(WorldText& text);

private:
    void CompactSprites();
    void SortFarToNear(size_t settled);

    struct Sortable {
        float depth;
        uint32_t placed;  // index into placed_
        uint64_t order;
    };
    struct Placed {
        Affine2D world;
        SpriteRenderer* sprite;
    };
    // World maps of the objects that carry sprites, worked out once per Build: the parts of a
    // rig and the particles of a burst share their parents, whose maps would otherwise be
    // multiplied out again for every sprite and every corner.
    class ParentMaps {
    public:
        struct Map {
            Affine2D world;
            float z;
        };
        void NewBuild();
        // The world map and depth of `t`, exactly as Transform computes them; `turn` remembers
        // the sine and cosine of t's rotation between Builds.
        Map Of(const Transform& t, TurnMemo& turn);

    private:
        Map OfParent(const Transform& t);
        struct Entry {
            const Transform* transform = nullptr;
            uint32_t build = 0;
            Map map;
            TurnMemo turn;  // kept while the slot holds the same transform, from Build to Build
        };
        std::vector<Entry> entries_;
        uint32_t build_ = 0;
    };

    // Far to near as the last Build left them, then the sprites it did not draw; a sprite that
    // went away leaves a null until the next Build. A battle's sprites hardly change places from
    // one frame to the next, so each Build sorts an almost sorted list.
    std::vector<SpriteRenderer*> sprites_;
    size_t orderedCount_ = 0;  // how many of sprites_ from the front are the last Build's order
    std::vector<SpriteRenderer*> hidden_;
    size_t spriteCount_ = 0;
    std::vector<Camera*> cameras_;  // creation order
    std::vector<WorldText*> texts_;
    std::vector<Sortable> scratch_;
    std::vector<Sortable> merged_;
    std::vector<Placed> placed_;
    std::vector<DrawQuad> quads_;  // far to near, before merging into runs of one atlas
    std::vector<uint32_t> mergedOrder_;
    BatchMerger merger_;
    ParentMaps parentMaps_;
};

}  // namespace engine
