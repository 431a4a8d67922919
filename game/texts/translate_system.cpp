/*
 * Fills three lists of labels, each label by the key cut from its object's name: two lists go
 * through a catalogue lookup passed as a function pointer, the third through the guide lines. Keys
 * never come from the overwritten label text, so Translate can run again after the language
 * changes.
 */
#include "game/texts/translate_system.h"

#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/label.h"
#include "game/texts/global_translate_system.h"
#include "game/texts/guide_texts.h"
#include "game/texts/utf8.h"

namespace game {
namespace {

constexpr int kPrefixCharacters = 3;

using Lookup = std::optional<std::string> (*)(std::string_view);

void TranslateAll(const std::vector<engine::Ref<engine::ui::Label>>& labels, Lookup lookup) {
    for (const engine::Ref<engine::ui::Label>& ref : labels) {
        engine::ui::Label* label = ref.get();
        if (!label) continue;
        label->text = lookup(TranslateSystem::KeyOf(label->gameObject().name())).value_or("");
    }
}

}  // namespace

void TranslateSystem::Start() { Translate(); }

void TranslateSystem::Translate() {
    TranslateAll(txt_short, &GlobalTranslateSystem::TranslateShortText);
    TranslateAll(txt_long, &GlobalTranslateSystem::TranslateLongText);
    // Guide lines always have a text: any language but Russian reads English.
    for (const engine::Ref<engine::ui::Label>& ref : txt_guide)
        if (engine::ui::Label* label = ref.get()) label->text = GuideTexts::Get(KeyOf(label->gameObject().name()));
}

std::string_view TranslateSystem::KeyOf(std::string_view object_name) {
    std::size_t offset = 0;
    // "TxtMenu" moves the offset 0, 1, 2, 3 and leaves "Menu". A name of exactly three characters
    // ends at its own size, where substr still returns an empty view.
    for (int i = 0; i < kPrefixCharacters; ++i) {
        const std::size_t length = Utf8::CharacterLength(object_name, offset);
        if (length == 0) return {};
        offset += length;
    }
    return object_name.substr(offset);
}

}  // namespace game
