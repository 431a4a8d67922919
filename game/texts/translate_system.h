#pragma once
// Translates a scene's labels once, on its first tick. A label's key is the name of its scene
// object without the first three characters (a prefix that only tells the designer what the
// object is): an object named "TxtTutorial1" is translated with the key "Tutorial1". The text
// the label had in the scene is overwritten; a key the catalogue has no text for leaves it empty.
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine::ui {
class Label;
}

namespace game {

class TranslateSystem : public engine::BehaviourOf<TranslateSystem> {
public:
    // Set by the scene.
    std::vector<engine::Ref<engine::ui::Label>> txt_short;  // short-text table
    std::vector<engine::Ref<engine::ui::Label>> txt_long;   // long-text table
    std::vector<engine::Ref<engine::ui::Label>> txt_guide;  // the game's own guide lines

    void Start() override;
    void Translate();

    // The name without its first three characters, counted as whole UTF-8 characters so that a
    // Cyrillic prefix never leaves half a letter behind; empty for a shorter name.
    static std::string_view KeyOf(std::string_view object_name);
};

}  // namespace game
