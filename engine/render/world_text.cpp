/*
 * Lists the text for drawing from enable to disable, and does nothing when no engine exists.
 */
#include "engine/render/world_text.h"

#include "engine/engine.h"
#include "engine/render/render_system.h"

namespace engine {

void WorldText::OnEnable() {
    if (Engine::exists()) Engine::current().render().Register(*this);
}

void WorldText::OnDisable() {
    if (Engine::exists()) Engine::current().render().Unregister(*this);
}

}  // namespace engine
