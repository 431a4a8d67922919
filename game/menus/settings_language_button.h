#pragma once
// The two language switches of the settings panel ("English", "Russian"). A click stores the
// language and reloads the menu, whose scene manager hands the language to the text catalogue.
#include <array>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"

namespace game {

class SettingsLanguageButton : public engine::BehaviourOf<SettingsLanguageButton> {
public:
    std::array<engine::Sprite, 2> sprites;  // [0] not the current language, [1] current
    engine::Ref<SettingsLanguageButton> other_button;
    engine::Ref<engine::AudioSource> audio_s;
    engine::Ref<engine::ui::Image> image;
    std::string language;  // "Language" as last read

    void Awake() override;
    void TaskOnClick();
    void CheckButtonCondition();
    bool IsCurrent() const;
};

}  // namespace game
