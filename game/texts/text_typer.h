#pragma once
// The story typewriter: shortly after its scene starts it takes the text its label holds
// (already translated), empties the label, shows it and writes the text back one character at
// a time, 40 characters per second of game time. Pausing the game pauses the typing.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/time/routine.h"
#include "engine/ui/label.h"

namespace game {

class TextTyper : public engine::BehaviourOf<TextTyper> {
public:
    engine::Ref<engine::ui::Label> txt;  // the label on this object, taken on the first tick
    std::string story;                   // the text being typed
    float delay = 0.2f;                  // from the first tick to the start of typing

    void Start() override;
    // Stops any typing, then types the label's current text anew after `_delay` seconds.
    void ChangeText(float _delay);
    void Start_PlayText();
    engine::Routine PlayText();

    bool isTyping() const { return typing_ != 0; }

private:
    engine::RoutineId typing_ = 0;
    bool finished_ = false;
};

}  // namespace game
