/*
 * A tap on an active button plays the sound, moves the shared GuildScrollMenu by one page and then
 * re-evaluates both buttons, since one step can change the state of either. CheckActive derives
 * isActive from the menu's page, and TaskOnClick relies on that cached flag.
 */
#include "game/menus/guild_scroll_button.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/data/global_data.h"
#include "game/menus/guild_scroll_menu.h"
#include "game/menus/menu_buttons.h"

namespace game {
namespace {

constexpr engine::Color kActiveTint = engine::Color::FromBytes(255, 255, 255, 255);
constexpr engine::Color kInactiveTint = engine::Color::FromBytes(100, 100, 100, 255);

}  // namespace

bool GuildScrollButton::IsUp() const { return RoleName(gameObject()) == "Up"; }

void GuildScrollButton::Start() {
    if (auto* button = gameObject().GetComponent<engine::ui::Button>())
        button->AddListener([self = engine::Ref<GuildScrollButton>(this)] {
            if (auto* b = self.get()) b->TaskOnClick();
        });
    audio_s = gameObject().GetComponent<engine::AudioSource>();
    image = gameObject().GetComponent<engine::ui::Image>();
    isOn = GlobalData::GetInt("Sound") != 0;
    CheckActive();
}

void GuildScrollButton::CheckActive() {
    const GuildScrollMenu* menu = scroll_menu.get();
    const float page = menu ? menu->state : 0.0f;
    // Page 0 turns Up off, page 3 turns the other button off, and pages 1 and 2 leave both on. The
    // exact comparison relies on the page being a whole number.
    isActive = IsUp() ? page != 0.0f : page != static_cast<float>(GuildScrollMenu::kLastPage);
    if (auto* picture = image.get()) picture->color = isActive ? kActiveTint : kInactiveTint;
}

void GuildScrollButton::TaskOnClick() {
    if (!isActive) return;
    if (isOn)
        if (auto* sound = audio_s.get()) sound->Play();
    if (auto* menu = scroll_menu.get()) menu->Move(IsUp() ? -1 : 1);
    CheckActive();
    if (auto* other = scroll_button.get()) other->CheckActive();
}

}  // namespace game
