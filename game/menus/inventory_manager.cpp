#include "game/menus/inventory_manager.h"

#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/data/global_data.h"
#include "game/presentation/button_click_animation.h"

namespace game {
namespace {

constexpr float kPickPitch = 1.19f;
constexpr float kUnpickPitch = 1.0f;
constexpr engine::Color kFlashTint = engine::Color::FromBytes(255, 105, 105, 255);
constexpr engine::Color kRestTint = engine::Color::FromBytes(255, 255, 255, 255);

void TintOutline(engine::GameObject* outline, engine::Color tint) {
    if (!outline) return;
    if (auto* image = outline->GetComponent<engine::ui::Image>()) image->color = tint;
}

}  // namespace

void InventoryManager::Awake() {
    inventory_manager = this;
    audio_s = gameObject().GetComponent<engine::AudioSource>();
    isOn = GlobalData::GetInt("Sound") != 0;
}

void InventoryManager::Start() {
    if (GlobalData::GetInt("GameMode") != 0) {
        if (auto* classic = classic_obj.get()) classic->SetActive(false);
        if (auto* arena = arena_obj.get()) arena->SetActive(true);
    }
    ChangeLvlText(GlobalData::GetInt("CurrentLevel"));
}

void InventoryManager::SetUnit(std::string_view choosed_unit, engine::Ref<engine::GameObject> new_outline,
                               engine::Ref<ButtonClickAnimation> animation) {
    if (auto* old = outline.get()) old->SetActive(false);
    auto* sound = isOn ? audio_s.get() : nullptr;
    if (!ChoosedUnit || *ChoosedUnit != choosed_unit) {
        ChoosedUnit = std::string(choosed_unit);
        outline = new_outline;
        if (auto* shown = outline.get()) shown->SetActive(true);
        btn_animation = animation;
        if (sound) {
            sound->pitch = kPickPitch;
            sound->Play();
        }
    } else {
        // The picked kind tapped again: the pick is dropped and its outline stays hidden.
        if (sound) {
            sound->pitch = kUnpickPitch;
            sound->Play();
        }
        ChoosedUnit.reset();
    }
}

void InventoryManager::ResetChoosedUnit() {
    if (auto* shown = outline.get()) shown->SetActive(false);
    ChoosedUnit.reset();
}

void InventoryManager::PlayAnim() {
    if (isAnimated) return;
    isAnimated = true;
    if (auto* pulse = btn_animation.get()) pulse->isAnimated = true;
    StartRoutine(ChangeColor());
}

engine::Routine InventoryManager::ChangeColor() {
    // The outline tinted now is the one tinted back, even if another kind is picked meanwhile:
    // otherwise the first outline would stay red for the rest of the scene.
    const engine::Ref<engine::GameObject> flashed = outline;
    TintOutline(flashed.get(), kFlashTint);
    co_await engine::WaitSeconds(kFlashSeconds);
    TintOutline(flashed.get(), kRestTint);
    isAnimated = false;
}

void InventoryManager::ChangeLvlText(int32_t current_level) {
    // ceil(log10(n) + 1) is at most 2 for 1 to 10 and 3 or more from 11 on (log10 of 11 to 99 is
    // not whole), so 10 is still drawn large. A level below 1 gives minus infinity or NaN here,
    // which picks a size without crashing.
    const double d = std::ceil(std::log10(static_cast<double>(current_level)) + 1.0);
    auto* label = txt_lvl_num.get();
    if (!label) return;
    label->fontSize = d <= 2 ? kLargeLevelFont : kSmallLevelFont;
    label->text = std::to_string(current_level);
}

}  // namespace game
