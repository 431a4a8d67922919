#pragma once
// The statistics screen: eight lifetime figures, each a translated caption, ":  " and the stored
// number. Read once when the screen starts; the screen never writes.
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/label.h"

namespace game {

class StatsManager : public engine::BehaviourOf<StatsManager> {
public:
    engine::Ref<engine::ui::Label> enemies_defeated;
    engine::Ref<engine::ui::Label> units_summoned;
    engine::Ref<engine::ui::Label> victories;
    engine::Ref<engine::ui::Label> gold_earned;
    engine::Ref<engine::ui::Label> gems_earned;
    engine::Ref<engine::ui::Label> units_unlocked;
    engine::Ref<engine::ui::Label> defeats;
    engine::Ref<engine::ui::Label> arena_record;

    // The statistics caption of `text`, ":  ", then the integer stored under `data`.
    static std::string Translate(std::string_view text, std::string_view data);

    void Start() override;
};

}  // namespace game
