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

    void Update() override;
    // Taps the first button of the list that can take a tap; false when none could.
    bool Press();
};

}  // namespace game
