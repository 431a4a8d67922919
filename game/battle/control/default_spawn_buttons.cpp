#include "game/battle/control/default_spawn_buttons.h"

#include <charconv>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/battle/control/default_game_controller.h"
#include "game/presentation/button_click_animation.h"

namespace game {

uint8_t DefaultSpawnButtons::LaneOf(std::string_view object_name) {
    constexpr size_t kDigitsFrom = 8;
    if (object_name.size() <= kDigitsFrom) return 0;
    const std::string_view digits = object_name.substr(kDigitsFrom);
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size() || value > 255) return 0;
    return static_cast<uint8_t>(value);
}

void DefaultSpawnButtons::Awake() {
    btn_animation = gameObject().GetComponent<ButtonClickAnimation>();
    button = gameObject().GetComponent<engine::ui::Button>();
    if (auto* b = button.get())
        b->AddListener([self = engine::Ref<DefaultSpawnButtons>(this)] {
            if (DefaultSpawnButtons* lane = self.get()) lane->TaskOnClick();
        });
    button_id = LaneOf(gameObject().name());
}

void DefaultSpawnButtons::Start() { game_controller = DefaultGameController::default_controller; }

void DefaultSpawnButtons::OnEnable() {
    // Hiding the button ended its cooldown routine; it comes back clickable and at rest.
    if (auto* b = button.get()) b->interactable = true;
    if (auto* pulse = btn_animation.get()) pulse->ResetAnimation();
}

void DefaultSpawnButtons::TaskOnClick() {
    // A lane clicked before this button's first tick still reaches the battle's controller.
    if (!game_controller) game_controller = DefaultGameController::default_controller;
    if (DefaultGameController* controller = game_controller.get()) controller->CreateAllyyUnit(button_id);
    // The summon hides every lane button when the mana runs short: then there is nothing to cool.
    if (gameObject().activeInHierarchy()) StartRoutine(CoolDown());
}

engine::Routine DefaultSpawnButtons::CoolDown() {
    if (auto* b = button.get()) b->interactable = false;
    co_await engine::WaitSeconds(kCoolDown);
    if (auto* b = button.get()) b->interactable = true;
}

}  // namespace game
