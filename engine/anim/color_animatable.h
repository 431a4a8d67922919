#pragma once
// A behaviour whose colour animation tracks may drive (the sprite of a body part, an image).
// The animator reads the current colour, replaces the animated channels and writes it back, so a
// clip that animates only alpha leaves the tint of the other channels alone.
//
//   class SpriteRenderer : public BehaviourOf<SpriteRenderer, ColorAnimatable> {
//       Color animatedColor() const override { return color; }
//       void SetAnimatedColor(Color c) override { color = c; }
//   };
#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {

class ColorAnimatable : public Behaviour {
public:
    using Behaviour::Behaviour;
    virtual Color animatedColor() const = 0;
    virtual void SetAnimatedColor(Color color) = 0;
};

}  // namespace engine
