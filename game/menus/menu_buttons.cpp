/*
 * A tap goes from object name to role through RoleName, from role to scene index through SceneFor,
 * and on to ScenesManager. Other menu behaviours use RoleName too, for store keys and directions,
 * so renaming an object can change what it does.
 */
#include "game/menus/menu_buttons.h"

#include <array>
#include <utility>

#include "engine/ui/button.h"
#include "game/data/global_data.h"
#include "game/menus/scenes_manager.h"

namespace game {

std::string_view RoleName(const engine::GameObject& object) {
    std::string_view name = object.name();
    // "BtnPlay" gives "Play" and "Btn" gives an empty view. The result points into the name and
    // copies nothing.
    return name.size() > 3 ? name.substr(3) : std::string_view{};
}

std::optional<int> MenuButtons::SceneFor(std::string_view role) {
    static constexpr std::array<std::pair<std::string_view, int>, 6> kTargets{{
        {"Menu", kMenuScene},
        {"Play", kBattleScene},
        {"Inventory", kInventoryScene},
        {"Guild", kGuildScene},
        {"Stats", kStatsScene},
        {"Donation", kDonationScene},
    }};
    for (const auto& [name, index] : kTargets)
        if (name == role) return index;
    return std::nullopt;
}

void MenuButtons::Awake() {
    audio_s = gameObject().GetComponent<engine::AudioSource>();
    if (auto* button = gameObject().GetComponent<engine::ui::Button>())
        button->AddListener([self = engine::Ref<MenuButtons>(this)] {
            if (auto* b = self.get()) b->TaskOnClick();
        });
}

void MenuButtons::TaskOnClick() {
    if (GlobalData::GetInt("Sound") != 0) {
        if (auto* sound = audio_s.get()) sound->Play();
    }
    const std::optional<int> index = SceneFor(RoleName(gameObject()));
    // A role outside the table still plays the click but opens no scene.
    if (!index) return;
    if (auto* manager = ScenesManager::scenes_manager.get()) manager->LoadLevel(*index);
}

}  // namespace game
