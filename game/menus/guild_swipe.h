#pragma once
// The guild's list follows a swipe as well as its arrows: a finger drawn up over the list shows
// the next page, drawn down the previous one, one page per swipe, within the same pages the
// arrows reach (the arrows grey out as they would). A finger that swipes lets go of the list
// button it began on, so a swipe never opens a unit's sheet. Nothing happens while the sheet is
// open, and a short or mostly sideways stroke is a tap, not a swipe.
#include <cstdint>
#include <optional>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class GuildScrollButton;
class GuildScrollMenu;

class GuildSwipe : public engine::BehaviourOf<GuildSwipe> {
public:
    engine::Ref<GuildScrollMenu> scroll_menu;
    engine::Ref<GuildScrollButton> up_button;
    engine::Ref<GuildScrollButton> down_button;
    engine::Ref<engine::GameObject> sheet;  // the unit sheet: no swiping under it
    // The stroke that makes a swipe, as a share of the screen's height: about 70 of the 720
    // design pixels.
    float min_share = 0.1f;

    // The pages a stroke of `dy` screen pixels (up positive) moves on a screen `height` pixels
    // tall: +1 up, -1 down, 0 for a stroke too short.
    int PagesFor(engine::Vec2 stroke, float height) const;

    void Update() override;

private:
    struct Stroke {
        int64_t finger;
        engine::Vec2 from;
        bool swiped;
    };
    std::optional<Stroke> stroke_;
};

}  // namespace game
