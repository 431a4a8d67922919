/*
 * Enters a graphic in the interface registry while it is enabled; drawing and hit tests find it
 * there.
 */
#include "engine/ui/graphic.h"

#include "engine/engine.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

void Graphic::OnEnable() {
    if (Engine::exists()) Engine::current().ui().Register(*this);
}

void Graphic::OnDisable() {
    if (Engine::exists()) Engine::current().ui().Unregister(*this);
}

}  // namespace engine::ui
