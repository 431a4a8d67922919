#include "game/texts/text_typer.h"

#include <utility>

#include "engine/core/game_object.h"
#include "game/texts/text_typer_logic.h"

namespace game {

void TextTyper::Start() {
    txt = gameObject().GetComponent<engine::ui::Label>();
    ChangeText(delay);
}

void TextTyper::ChangeText(float _delay) {
    if (typing_ != 0) StopRoutine(std::exchange(typing_, 0));
    // A restart replaces a start still waiting, so the text is never captured twice.
    CancelInvoke();
    Invoke(_delay, [this] { Start_PlayText(); });
}

void TextTyper::Start_PlayText() {
    engine::ui::Label* label = txt.get();
    if (!label) return;
    story = label->text;
    label->text.clear();
    label->SetEnabled(true);
    finished_ = false;
    const engine::RoutineId id = StartRoutine(PlayText());
    // An empty text ends inside StartRoutine, before the id is known.
    typing_ = finished_ ? 0 : id;
}

engine::Routine TextTyper::PlayText() {
    // Whole UTF-8 characters, so the label never shows half a Cyrillic letter.
    for (const std::string& character : TextTyperLogic::Characters(story)) {
        if (auto* label = txt.get()) label->text += character;
        co_await engine::WaitSeconds(TextTyperLogic::kCharacterInterval);
    }
    finished_ = true;
    typing_ = 0;
}

}  // namespace game
