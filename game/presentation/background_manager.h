#pragma once
// Sizes the battle's background picture to the screen once, on its first tick: a table of
// uniform scales and heights by screen width in pixels, tuned for the common phone widths.
// Screens wider than the table keep the scale and height the scene gave the picture. Then,
// whatever the table gave, the picture grows (uniformly, about its centre) until it covers the
// camera's whole view with a margin for the camera's shakes, and the lanes' paths stretch along
// x to the view's width: a phone wider than 2:1 shows no bare columns.
#include <optional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class BackgroundManager : public engine::BehaviourOf<BackgroundManager> {
public:
    struct Fit {
        float scale;  // on both axes
        float y;      // world height of the picture's centre
    };
    // The fit of a screen `width` pixels wide; none above the widest row.
    static std::optional<Fit> FitFor(float width);
    // The smallest uniform scale at which a picture `size` world units big (at scale 1), centred
    // at `centre`, covers a view of `half` half-extents centred at `view`, with `margin` to spare.
    static float CoverScale(engine::Vec2 size, engine::Vec2 centre, engine::Vec2 view, engine::Vec2 half,
                            engine::Vec2 margin);

    // The lanes' path strips of the same map: set by the scene.
    std::vector<engine::Ref<engine::GameObject>> lane_paths;
    // World units the view may move while the camera shakes (a base hit's shake reaches about
    // 0.22 sideways); the height's is what the design's own picture spares at 16:9.
    engine::Vec2 shake_margin{0.25f, 0.14f};

    void Start() override;

private:
    void CoverView();
};

}  // namespace game
