#pragma once
// A short text standing in the world (a "+3" over a dropped coin): centred on its object's
// position, `height` world units tall, tinted by `color`. It is drawn after every world sprite
// and before the interface, so it is never hidden by the scenery nor hides a button.
#include <string>

#include "engine/anim/color_animatable.h"
#include "engine/render/registry_slot.h"

namespace engine {

class WorldText : public BehaviourOf<WorldText, ColorAnimatable> {
public:
    WorldText() = default;
    explicit WorldText(std::string t) : text(std::move(t)) {}

    std::string text;
    float height = 0.4f;  // world units of the font size
    Color color;
    bool bold = true;

    void OnEnable() override;
    void OnDisable() override;
    Color animatedColor() const override { return color; }
    void SetAnimatedColor(Color c) override { color = c; }

private:
    friend class RenderSystem;
    RegistrySlot slot_;
};

}  // namespace engine
