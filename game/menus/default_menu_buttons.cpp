/*
 * Turns a click on a battle button into the action chosen by its role name. "Pause" and "Resume"
 * leave their panel change to the Timer routine, while "Menu", "Restart" and "Continue" load a
 * scene at once. The time scale is shared by the whole game: Timer sets it to 0, and "Resume" and
 * "Menu" set it back to 1.
 */
#include "game/menus/default_menu_buttons.h"

#include <string_view>

#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "game/data/global_stats.h"
#include "game/menus/menu_buttons.h"
#include "game/menus/scenes_manager.h"
#include "game/presentation/audio_manager.h"
#include "game/texts/global_translate_system.h"

namespace game {

namespace {

// Without an AudioManager the answer is false, so clicks stay silent.
bool BattleSoundOn() {
    const AudioManager* manager = AudioManager::instance.get();
    return manager && manager->IsOn();
}

void LoadLevel(int index) {
    if (auto* manager = ScenesManager::scenes_manager.get()) manager->LoadLevel(index);
}

}  // namespace

void DefaultMenuButtons::Start() {
    if (auto* button = gameObject().GetComponent<engine::ui::Button>())
        button->AddListener([self = engine::Ref<DefaultMenuButtons>(this)] {
            // The Ref is checked at each click, so a click that finds the component gone does
            // nothing.
            if (auto* b = self.get()) b->TaskOnClick();
        });
    if (engine::GameObject* child = transform().GetChild(0)) txt = child->GetComponent<engine::ui::Label>();
    audio_s = gameObject().GetComponent<engine::AudioSource>();
    if (auto* label = txt.get())
        label->text = GlobalTranslateSystem::TranslateShortText(RoleName(gameObject())).value_or("");
}

// The size check lets buttons that need no panel leave some_obj empty.
engine::GameObject* DefaultMenuButtons::PausePanel() const {
    return some_obj.size() > 0 ? some_obj[0].get() : nullptr;
}

engine::AudioSource* DefaultMenuButtons::PausedSound() const {
    engine::GameObject* holder = some_obj.size() > 1 ? some_obj[1].get() : nullptr;
    return holder ? holder->GetComponent<engine::AudioSource>() : nullptr;
}

void DefaultMenuButtons::TaskOnClick() {
    if (BattleSoundOn()) {
        if (auto* sound = audio_s.get()) sound->Play();
    }
    const std::string_view role = RoleName(gameObject());
    if (role == "Pause") {
        StartRoutine(Timer("Pause", kPanelDelay));
    } else if (role == "Resume") {
        // Time runs again before the delay starts, so the battle is already moving while the panel
        // stays up for its last 0.1 s.
        engine::Time::SetTimeScale(1);
        StartRoutine(Timer("Resume", kPanelDelay));
    } else if (role == "Menu") {
        // The pause left the scale at 0, and it would otherwise carry over into the menu.
        engine::Time::SetTimeScale(1);
        // Leaving mid-battle keeps what the battle has earned so far.
        GlobalStats::SaveStatistics();
        LoadLevel(kMenuScene);
    } else if (role == "Restart") {
        LoadLevel(kBattleScene);
    } else if (role == "Continue") {
        LoadLevel(kInventoryScene);
    }
}

// The code is taken by value because the routine outlives the call: its own copy is still valid
// after the wait.
engine::Routine DefaultMenuButtons::Timer(std::string code, float time) {
    co_await engine::WaitSeconds(time);
    if (code == "Pause") {
        if (auto* panel = PausePanel()) panel->SetActive(true);
        if (auto* sound = PausedSound()) sound->Pause();
        engine::Time::SetTimeScale(0);
    } else if (code == "Resume") {
        if (auto* panel = PausePanel()) panel->SetActive(false);
        // Sound that is off at this moment leaves the music paused.
        if (BattleSoundOn()) {
            if (auto* sound = PausedSound()) sound->UnPause();
        }
    }
}

}  // namespace game
