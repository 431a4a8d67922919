#pragma once
// The game-mode panel of the menu: "Gamemode" opens it, "Classic" and "Arena" store the mode and
// light their outline, "Close" hides it again. The panel's play button works only once a mode
// has been picked in this opening of the panel.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/time/routine.h"
#include "engine/ui/button.h"

namespace game {

class GamemodeButtons : public engine::BehaviourOf<GamemodeButtons> {
public:
    // A mode button lists its own outline first and the other mode's second.
    std::vector<engine::Ref<engine::GameObject>> other_outlines;
    engine::Ref<engine::GameObject> mode_menu;
    engine::Ref<engine::ui::Button> play_button;
    engine::Ref<engine::AudioSource> audio_s;  // fetched on the first tick

    static constexpr float kCloseDelay = 0.2f;

    void Start() override;
    void TaskOnClick();
    engine::Routine Timer();

private:
    void PickMode(int mode);
};

}  // namespace game
