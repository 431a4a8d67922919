#pragma once
// Gives a slime's body a random bright tint on its first tick: one channel full, one at 72 and
// one anywhere between, slightly see-through.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class SlimeColoring : public engine::BehaviourOf<SlimeColoring> {
public:
    engine::Ref<engine::SpriteRenderer> image;  // on the same object, taken on first tick

    static constexpr int kLow = 72;
    static constexpr int kAlpha = 220;
    // The tint of case `kind` (0 to 5) with the free channel at `value`.
    static engine::Color TintOf(int kind, int value);

    void Start() override;
};

}  // namespace game
