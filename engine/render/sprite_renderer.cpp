/*
 * Lists the sprite for drawing while it is enabled, and does nothing when no engine exists.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/engine.h"
#include "engine/render/render_system.h"

namespace engine {

void SpriteRenderer::OnEnable() {
    if (Engine::exists()) Engine::current().render().Register(*this);
}

void SpriteRenderer::OnDisable() {
    if (Engine::exists()) Engine::current().render().Unregister(*this);
}

}  // namespace engine
