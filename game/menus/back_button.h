#pragma once
// The phone's back button (Escape on the desktop): it taps, on the player's behalf, the first of
// a screen's buttons that is showing and can be tapped, in the order the screen lists them
// ("Resume" before "Pause" in a battle, a panel's close button before the screen's "Menu"). So
// Back does exactly what a tap would, with the tap's sound and rules.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"

namespace game {

class BackButton : public engine::BehaviourOf<BackButton> {
public:
    // Names of the buttons' objects, first choice first.
    std::vector<std::string> buttons;
    // When the game is sent to the background (Input::suspended), back is pressed on its behalf
    // only if it would tap one of these ("BtnPause": a running battle pauses, a paused one or
    // the end screen stays as it is).
    std::vector<std::string> onSuspend;

    void Update() override;
    // Taps the first button of `buttons` that can take a tap; false when none could.
    bool Press();
};

}  // namespace game
