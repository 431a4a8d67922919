#pragma once
// Closes the unit sheet 0.2 s after a tap, so the tap's sound and pulse are seen first.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/time/routine.h"

namespace engine {
class AudioSource;
}

namespace game {

class GuildManager;
class ButtonClickAnimation;

class GuildExitButton : public engine::BehaviourOf<GuildExitButton> {
public:
    static constexpr float kCloseDelay = 0.2f;

    engine::Ref<GuildManager> guild_manager;
    engine::Ref<ButtonClickAnimation> btn_animation;
    engine::Ref<engine::AudioSource> audio_s;
    bool isOn = false;

    void Awake() override;
    void Start() override;
    // A sheet opened again shows the button at rest, not frozen mid-pulse from the last close.
    void OnEnable() override;

    void TaskOnClick();

private:
    engine::Routine Close();
};

}  // namespace game
