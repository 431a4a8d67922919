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

    // The fields go in the order RenderSystem::Build reads them, the picture's name last: a
    // crowded battle draws thousands of sprites a frame from memory the browser's rasteriser
    // has just pushed out of the caches, so each line of a renderer Build need not read counts.
    Color color;
    float sortingOffset = 0;            // added to the world z for drawing order only
    bool flipX = false, flipY = false;  // mirrored about the pivot

private:
    friend class RenderSystem;
    CreationTicket ticket_;
    RegistrySlot slot_;
    TurnMemo turn_;  // of the object's own rotation, for Build

public:
    Sprite sprite;

    void OnEnable() override;
    void OnDisable() override;
    // Colour tracks of animation clips tint the sprite.
    Color animatedColor() const override { return color; }
    void SetAnimatedColor(Color c) override { color = c; }

    uint64_t creationOrder() const { return ticket_.value(); }
};

}  // namespace engine
