#include "game/menus/inventory_arena_record_info.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/label.h"
#include "game/data/global_data.h"

namespace game {

void InventoryArenaRecordInfo::Start() {
    const engine::GameObject* first = transform().GetChild(0);
    auto* label = first ? first->GetComponent<engine::ui::Label>() : nullptr;
    if (!label) return;
    // This caption is not in the catalogue: the record line is built here in both languages.
    const char* caption = GlobalData::GetString("Language") == "ru" ? "Рекорд " : "Record ";
    label->text = caption + std::to_string(GlobalData::GetInt("MaxWave"));
}

}  // namespace game
