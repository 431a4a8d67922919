#pragma once
// One of the guild list's two scroll buttons: role "Up" scrolls toward the first page, any other
// role toward the last. A button that cannot move further is greyed and ignores taps.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
}
namespace engine::ui {
class Image;
}

namespace game {

class GuildScrollMenu;

class GuildScrollButton : public engine::BehaviourOf<GuildScrollButton> {
public:
    // Set in the scene.
    engine::Ref<GuildScrollButton> scroll_button;  // the other scroll button
    engine::Ref<GuildScrollMenu> scroll_menu;
    // Fetched from its own object.
    engine::Ref<engine::ui::Image> image;
    engine::Ref<engine::AudioSource> audio_s;
    bool isOn = false;
    bool isActive = false;

    void Start() override;

    // Greys the button at the end of the list it moves toward.
    void CheckActive();
    void TaskOnClick();

private:
    bool IsUp() const;
};

}  // namespace game
