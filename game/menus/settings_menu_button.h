#pragma once
// Opens the settings panel (role "Settings") or closes it (any other role, 0.2 s after the click).
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/time/routine.h"

namespace game {

class SettingsMenuButton : public engine::BehaviourOf<SettingsMenuButton> {
public:
    engine::Ref<engine::GameObject> settings_menu;
    engine::Ref<engine::AudioSource> audio_s;

    static constexpr float kCloseDelay = 0.2f;

    void Awake() override;
    void TaskOnClick();
    engine::Routine CloseMenu();
};

}  // namespace game
