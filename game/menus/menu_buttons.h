#pragma once
// The navigation buttons of the menu screens. One behaviour serves them all: each button acts
// by its role name, the name of its object without the three-character prefix ("BtnGuild" is
// "Guild"), which maps to the scene it opens.
#include <optional>
#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

// The role name of a button or label: its object's name from the fourth character on (empty for
// names of three characters or fewer).
std::string_view RoleName(const engine::GameObject& object);

class MenuButtons : public engine::BehaviourOf<MenuButtons> {
public:
    engine::Ref<engine::AudioSource> audio_s;  // the click sound, fetched on creation

    // The scene a role opens: "Menu" 0, "Play" 1, "Inventory" 2, "Guild" 3, "Stats" 4,
    // "Donation" 5; nothing for any other role.
    static std::optional<int> SceneFor(std::string_view role);

    void Awake() override;
    void TaskOnClick();
};

}  // namespace game
