#pragma once
// A short line at the bottom of a menu screen that says why a tap did nothing: too few gems for
// an upgrade, a unit still locked, purchases this build cannot make. It shows for a few seconds
// of real time and lets every touch through. One per screen, published like the other managers.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Label;
}

namespace game {

class MenuNotice : public engine::BehaviourOf<MenuNotice> {
public:
    static inline engine::Ref<MenuNotice> notice;
    static constexpr float kShownSeconds = 2.6f;

    engine::Ref<engine::GameObject> box;  // the visible part, hidden between notices
    engine::Ref<engine::ui::Label> txt;   // its text

    float left = 0;  // seconds the current notice still shows

    // The screen's notice shows `text`; nothing when the screen has none.
    static void Say(std::string text);

    void Awake() override;
    void Update() override;
    void Show(std::string text);
};

}  // namespace game
