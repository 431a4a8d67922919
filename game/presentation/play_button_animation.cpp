/*
 * Start finds the label and writes the translated caption once; each Update then moves one opacity
 * byte towards its current limit, turns round there and writes the result to the label as white.
 */
#include "game/presentation/play_button_animation.h"

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "game/texts/global_translate_system.h"

namespace game {

void PlayButtonAnimation::Start() {
    txt = gameObject().GetComponent<engine::ui::Label>();
    if (auto* label = txt.get()) label->text = GlobalTranslateSystem::TranslateShortText("Tap to play").value_or("");
}

void PlayButtonAnimation::Update() {
    if (isFading) {
        alpha = static_cast<uint8_t>(alpha - kStep);
        if (alpha <= kFaintest) {
            alpha = kFaintest;
            isFading = false;
        }
    } else {
        alpha = static_cast<uint8_t>(alpha + kStep);  // wraps as a byte, as the step is defined
        // Climbing from 50 in twos gives even values, so 254 is met exactly and becomes 255 before
        // another step could wrap.
        if (alpha >= 254) {
            alpha = 255;
            isFading = true;
        }
    }
    if (auto* label = txt.get()) label->color = engine::Color::FromBytes(255, 255, 255, alpha);
}

}  // namespace game
