#include "engine/ui/ui_system.h"

#include "engine/render/draw_list.h"

namespace engine {
void UiSystem::HandleInput() {}
void UiSystem::Build(DrawList&) {}
}  // namespace engine
