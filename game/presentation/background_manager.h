#pragma once
// Sizes the battle's background picture to the screen once, on its first tick: a table of
// uniform scales and heights by screen width in pixels, tuned for the common phone widths.
// Screens wider than the table keep the scale and height the scene gave the picture.
#include <optional>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace game {

class BackgroundManager : public engine::BehaviourOf<BackgroundManager> {
public:
    struct Fit {
        float scale;  // on both axes
        float y;      // world height of the picture's centre
    };
    // The fit of a screen `width` pixels wide; none above the widest row.
    static std::optional<Fit> FitFor(float width);

    void Start() override;
};

}  // namespace game
