#include "game/menus/guild_swipe.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/ui/ui_system.h"
#include "game/menus/guild_scroll_button.h"
#include "game/menus/guild_scroll_menu.h"

namespace game {

int GuildSwipe::PagesFor(engine::Vec2 stroke, float height) const {
    if (!(height > 0) || std::fabs(stroke.y) < min_share * height) return 0;
    // Mostly up or down: a sideways stroke is no swipe of the list.
    if (std::fabs(stroke.y) < 1.5f * std::fabs(stroke.x)) return 0;
    return stroke.y > 0 ? 1 : -1;
}

void GuildSwipe::Update() {
    const engine::GameObject* open = sheet.get();
    if ((open && open->activeInHierarchy()) || !engine::Engine::exists()) {
        stroke_.reset();
        return;
    }
    engine::Engine& eng = engine::Engine::current();
    for (const engine::Touch& t : engine::Input::touches()) {
        if (t.phase == engine::TouchPhase::Began && !stroke_) {
            stroke_ = Stroke{t.fingerId, t.position, false};
            continue;
        }
        if (!stroke_ || t.fingerId != stroke_->finger) continue;
        if (t.phase == engine::TouchPhase::Canceled) {
            stroke_.reset();
            continue;
        }
        // Screen pixels have their origin at the bottom: a finger drawn up has a positive stroke,
        // which brings the list's lower part into view, the next page.
        const int pages = PagesFor(t.position - stroke_->from, eng.platform().screenSize().y);
        if (pages != 0 && !stroke_->swiped) {
            stroke_->swiped = true;
            eng.ui().ReleasePress(stroke_->finger);
            if (GuildScrollMenu* menu = scroll_menu.get()) menu->Move(pages);
            for (const auto& button : {up_button, down_button})
                if (GuildScrollButton* b = button.get()) b->CheckActive();
        }
        if (t.phase == engine::TouchPhase::Ended) stroke_.reset();
    }
}

}  // namespace game
