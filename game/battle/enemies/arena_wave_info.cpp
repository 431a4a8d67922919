#include "game/battle/enemies/arena_wave_info.h"

#include "engine/core/game_object.h"
#include "engine/ui/label.h"
#include "game/battle/enemies/arena_manager.h"
#include "game/texts/guide_texts.h"

namespace game {

std::string ArenaWaveInfo::Caption(int wave) { return GuideTexts::Get("WaveCaption") + " " + std::to_string(wave); }

void ArenaWaveInfo::Update() {
    // The arena manager switches itself off in Classic mode and at the end of the battle; the
    // number it reached stays in view.
    const ArenaManager* arena = ArenaManager::instance.get();
    const bool arenaOn = arena && arena->isArenaOn;
    if (engine::GameObject* p = panel.get(); p && p->activeSelf() != arenaOn) p->SetActive(arenaOn);
    if (!arenaOn || arena->wave_num == shown_) return;
    shown_ = arena->wave_num;
    if (engine::ui::Label* label = txt_wave.get()) label->text = Caption(shown_);
}

}  // namespace game
