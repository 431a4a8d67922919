#pragma once
// The battle's own buttons: the pause panel ("Pause", "Resume", "Menu") and the end screen
// ("Continue", "Restart", "Menu"). Each acts by its role name and labels itself with the
// translated role name.
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/time/routine.h"
#include "engine/ui/label.h"

namespace game {

class DefaultMenuButtons : public engine::BehaviourOf<DefaultMenuButtons> {
public:
    // [0] the pause panel; [1] the object whose sound source pauses with the game (the music).
    std::vector<engine::Ref<engine::GameObject>> some_obj;
    engine::Ref<engine::AudioSource> audio_s;  // own click sound, fetched on the first tick
    engine::Ref<engine::ui::Label> txt;        // label of the first child, if it has one

    // Seconds between a click on "Pause" or "Resume" and the panel's change.
    static constexpr float kPanelDelay = 0.1f;

    void Start() override;
    void TaskOnClick();
    engine::Routine Timer(std::string code, float time);

private:
    engine::GameObject* PausePanel() const;
    engine::AudioSource* PausedSound() const;
};

}  // namespace game
