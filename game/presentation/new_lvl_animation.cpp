#include "game/presentation/new_lvl_animation.h"

#include <algorithm>
#include <array>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/label.h"
#include "game/data/global_data.h"

namespace game {
namespace {

constexpr float kStartY = -235;
constexpr float kEndY = 210;
constexpr float kStep = 4;  // per frame tick, not per second
constexpr float kColorPeriod = 0.06f;
constexpr std::array<engine::Color, 5> kColors{
    engine::Color::FromBytes(40, 255, 0, 255),  engine::Color::FromBytes(255, 219, 0, 255),
    engine::Color::FromBytes(255, 0, 14, 255),  engine::Color::FromBytes(0, 211, 255, 255),
    engine::Color::FromBytes(255, 0, 248, 255),
};

}  // namespace

void NewLvlAnimation::Awake() {
    new_lvl_animation = this;
    // A copy of a live banner must not stop the original's routines.
    colorRoutines_.clear();
    if (engine::GameObject* glow = glow_obj.get()) txt = glow->GetComponentInChildren<engine::ui::Label>(true);
    audio_s = gameObject().GetComponent<engine::AudioSource>();
    isOn = GlobalData::GetInt("Sound") != 0;
}

void NewLvlAnimation::Enable() {
    if (isOn)
        if (auto* s = audio_s.get()) s->Play();
    transform().localPosition.y = kStartY;
    if (engine::GameObject* glow = glow_obj.get()) glow->SetActive(true);
    // A second level-up while the banner shows runs a second colour routine beside the first.
    if (const engine::RoutineId id = StartRoutine(ColorRoutine())) colorRoutines_.push_back(id);
}

void NewLvlAnimation::Update() {
    // With speed 6 the factor is always 1: the banner steps a full 4 units every frame tick.
    currentY = transform().localPosition.y + kStep * std::min(1.0f, speed + engine::Time::deltaTime());
    transform().localPosition.y = currentY;
    if (currentY > kEndY) Stop();
}

void NewLvlAnimation::Stop() {
    for (const engine::RoutineId id : colorRoutines_) StopRoutine(id);
    colorRoutines_.clear();
    transform().localPosition.y = kStartY;
    if (engine::GameObject* glow = glow_obj.get()) glow->SetActive(false);
}

engine::Routine NewLvlAnimation::ColorRoutine() {
    // The index carries over from one level-up to the next.
    for (;;) {
        co_await engine::WaitSeconds(kColorPeriod);
        const uint8_t c = color++;
        if (c < kColors.size())
            if (auto* label = txt.get()) label->color = kColors[c];
        if (color == kColors.size()) color = 0;
    }
}

}  // namespace game
