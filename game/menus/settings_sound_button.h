#pragma once
// The two sound switches of the settings panel. The role name ("Sound" or "Music") is also the
// key the switch writes. The "Music" switch starts and stops the menu music at once.
#include <array>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace game {

class SettingsSoundButton : public engine::BehaviourOf<SettingsSoundButton> {
public:
    std::array<engine::Sprite, 2> sprites;  // [0] off, [1] on
    engine::Ref<engine::ui::Image> image;
    engine::Ref<engine::ui::Label> txt;
    std::shared_ptr<const engine::AudioClip> clip;
    engine::Ref<engine::AudioSource> audio_s;
    engine::Ref<engine::AudioSource> music_obj;  // "Music" only: the menu music
    int value = 0;

    void Awake() override;
    void Start() override;
    void TaskOnClick();
    void CheckButtonCondition();
};

}  // namespace game
