#pragma once
// Draws a sprite at its object's world transform (position, rotation, scale through the
// parents), tinted by `color`. Sorted far to near by world z + sortingOffset (a larger value is
// farther and drawn first); ties go in creation order.
#include "engine/anim/color_animatable.h"
#include "engine/render/creation_ticket.h"
#include "engine/render/registry_slot.h"
#include "engine/render/sprite.h"
#include "engine/render/turn_memo.h"

namespace engine {

class SpriteRenderer : public BehaviourOf<SpriteRenderer, ColorAnimatable> {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(Sprite s) : sprite(std::move(s)) {}

    Sprite sprite;
    Color color;
    bool flipX = false, flipY = false;  // mirrored about the pivot
    float sortingOffset = 0;            // added to the world z for drawing order only

    void OnEnable() override;
    void OnDisable() override;
    // Colour tracks of animation clips tint the sprite.
    Color animatedColor() const override { return color; }
    void SetAnimatedColor(Color c) override { color = c; }

    uint64_t creationOrder() const { return ticket_.value(); }

private:
    friend class RenderSystem;
    CreationTicket ticket_;
    RegistrySlot slot_;
    TurnMemo turn_;  // of the object's own rotation, for Build
};

}  // namespace engine
