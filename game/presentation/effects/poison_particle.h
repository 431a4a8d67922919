#pragma once
// A poison splash on a poisoned unit: one of seven pictures, drawn at random.
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class PoisonParticle : public engine::BehaviourOf<PoisonParticle> {
public:
    std::vector<engine::Sprite> sprites;  // at least seven, set by the template
    engine::Ref<engine::SpriteRenderer> splash;  // the picture on the child "Sprite" (the template's)

    void Start() override;
    bool OnMessage(engine::Message message) override;
    void Death();
};

}  // namespace game
