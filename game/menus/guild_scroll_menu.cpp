#include "game/menus/guild_scroll_menu.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/time/time.h"

namespace game {

void GuildScrollMenu::Start() {
    startY = transform().position().y;
    currentY = startY;
}

void GuildScrollMenu::Update() {
    engine::Transform& t = transform();
    const engine::Vec3 now = t.position();
    // A clamped factor: a long frame lands on the target, it never overshoots.
    const float k = std::clamp(engine::Time::deltaTime() * 5.0f, 0.0f, 1.0f);
    targetY = now.y + (currentY - now.y) * k;
    t.SetPosition({now.x, targetY, now.z});
}

void GuildScrollMenu::Move(int i) {
    state = std::clamp(state + static_cast<float>(i), 0.0f, static_cast<float>(kLastPage));
    currentY = startY * kPageFactors[static_cast<size_t>(state)];
}

}  // namespace game
