#include "game/presentation/random_sprite_changer.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"

namespace game {

void RandomSpriteChanger::Start() {
    if (sprites.empty()) return;  // nothing to choose from: the scene's own picture stays
    const int pick = engine::Random::Range(0, static_cast<int>(sprites.size()));
    if (auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>())
        renderer->sprite = sprites[static_cast<size_t>(pick)];
}

}  // namespace game
