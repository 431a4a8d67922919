/*
 * Moves a text banner upward and hides it at the end. Awake finds the parts once, Enable writes
 * the current wave number and shows the banner, Update lifts it, and Stop resets it. Parts that
 * were not found are skipped.
 */
#include "game/battle/enemies/new_wave_animation.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/label.h"
#include "game/data/global_data.h"

namespace game {
namespace {

constexpr float kRise = 4;  // per frame tick, not per second

}  // namespace

void NewWaveAnimation::Awake() {
    glow_obj = transform().GetChild(0);
    txt_wave_glow = nullptr;
    txt_wave = nullptr;
    if (engine::GameObject* glow = glow_obj.get()) {
        txt_wave_glow = glow->GetComponent<engine::ui::Label>();
        if (engine::GameObject* inner = glow->transform().GetChild(0))
            txt_wave = inner->GetComponent<engine::ui::Label>();
    }
    // The setting is read only here, so a later change of "Sound" does not affect a banner that is
    // already awake.
    audio_s = GlobalData::GetInt("Sound") != 0 ? gameObject().GetComponent<engine::AudioSource>() : nullptr;
}

void NewWaveAnimation::Enable() {
    if (engine::AudioSource* s = audio_s.get()) s->Play();
    const std::string text = "WAVE " + std::to_string(wave_num);
    if (engine::ui::Label* l = txt_wave_glow.get()) l->text = text;
    if (engine::ui::Label* l = txt_wave.get()) l->text = text;
    // Stop hides only the glow child, so Update can go on lifting the hidden banner; each showing
    // must set its own start height.
    transform().localPosition.y = kStartY;
    if (engine::GameObject* glow = glow_obj.get()) glow->SetActive(true);
}

void NewWaveAnimation::Update() {
    // With speed 5 the factor is always 1: a full 4 units every frame tick, whatever the frame time.
    const float y = transform().localPosition.y;
    const float t = std::clamp(speed + engine::Time::deltaTime(), 0.0f, 1.0f);
    currentY = y + kRise * t;
    transform().localPosition.y = currentY;
    // From -235 at 4 units a tick, tick 111 reaches 209 and tick 112 reaches 213, which ends the
    // showing.
    if (currentY > kEndY) Stop();
}

void NewWaveAnimation::Stop() {
    StopAllRoutines();
    transform().localPosition.y = kStartY;
    if (engine::GameObject* glow = glow_obj.get()) glow->SetActive(false);
}

}  // namespace game
