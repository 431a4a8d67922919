/*
 * Looks up enemy templates in lists held by the selector. Regular and strong lookups share a
 * search by object name, while the bonus lookup uses MapType to choose a list through a table of
 * member pointers and then draws from it. The same table serves the scene builder, which fills the
 * lists before a battle asks for anything. Failed searches and empty bonus lists go through a log
 * filter that remembers what it has written.
 */
#include "game/battle/enemies/enemy_units_selector.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/battle/enemies/bonus_lists.h"
#include "game/battle/enemies/enemy_rosters.h"

namespace game {
namespace {

// The bonus list of each map type, with its name for the log.
struct BonusListSlot {
    EnemyUnitsSelector::TemplateList EnemyUnitsSelector::*list;
    std::string_view name;
};
// The position in this table is the map type, so the order must match both MapType and the rows of
// kBonusUnitsByMapType.
constexpr std::array<BonusListSlot, 5> kBonusLists{{
    {&EnemyUnitsSelector::SF_BonusUnits, "SF_BonusUnits"},  // 0
    {&EnemyUnitsSelector::WF_BonusUnits, "WF_BonusUnits"},  // 1
    {&EnemyUnitsSelector::D_BonusUnits, "D_BonusUnits"},    // 2
    {&EnemyUnitsSelector::DF_BonusUnits, "DF_BonusUnits"},  // 3
    {&EnemyUnitsSelector::A_BonusUnits, "A_BonusUnits"},    // 4
}};

// Guards the table index: 0 and 4 pass, -1 and 5 fail. The test is made on the signed value, since
// -1 cast to size_t would become a huge index.
bool IsMapType(int map_type) { return map_type >= 0 && map_type < static_cast<int>(kBonusLists.size()); }

}  // namespace

engine::GameObject* EnemyUnitsSelector::GetRegularUnit(std::string_view unit_name) {
    return FindByName(RegularUnits, "RegularUnits", unit_name);
}

engine::GameObject* EnemyUnitsSelector::GetStrongUnit(std::string_view unit_name) {
    return FindByName(StrongUnits, "StrongUnits", unit_name);
}

engine::GameObject* EnemyUnitsSelector::GetBonusUnit() {
    if (!IsMapType(MapType)) {
        engine::Log::Write("WTF");
        return nullptr;
    }
    const BonusListSlot& slot = kBonusLists[static_cast<size_t>(MapType)];
    const TemplateList& list = this->*slot.list;
    // An empty list must leave here, because the draw below would have no valid index to return.
    if (list.empty()) {
        ReportOnce("No bonus enemy: " + std::string(slot.name) + " is empty");
        return nullptr;
    }
    // The upper bound is exclusive: a list of three gives 0, 1 or 2. A template listed twice is
    // drawn twice as often.
    const int index = engine::Random::Range(0, static_cast<int>(list.size()));
    engine::GameObject* picked = list[static_cast<size_t>(index)].get();
    // An empty entry keeps its share of the draw; picking it yields null, with no second draw.
    if (!picked) ReportOnce("No bonus enemy: " + std::string(slot.name) + " holds an empty entry");
    return picked;
}

EnemyUnitsSelector::TemplateList* EnemyUnitsSelector::BonusUnitsOf(int map_type) {
    return IsMapType(map_type) ? &(this->*kBonusLists[static_cast<size_t>(map_type)].list) : nullptr;
}

// Appends without clearing, so entries already in a list stay in front and win a search by name.
void EnemyUnitsSelector::FillFromRosters(const TemplateFinder& find) {
    const auto add = [&](TemplateList& list, std::string_view unit_class) {
        // The lists only name templates; nothing changes a template through them (a copy is
        // made from a const template), so holding a plain Ref to a const template is safe.
        if (const engine::GameObject* t = find(unit_class)) list.emplace_back(const_cast<engine::GameObject*>(t));
    };
    for (const ArmyRoster& roster : kArmyRosters) {
        add(RegularUnits, roster.ranged);
        add(RegularUnits, roster.melee);
    }
    for (std::string_view strong : kStrongUnitClasses) add(StrongUnits, strong);
    for (size_t map = 0; map < kBonusLists.size(); ++map)
        for (std::string_view bonus : kBonusUnitsByMapType[map]) add(this->*kBonusLists[map].list, bonus);
}

engine::GameObject* EnemyUnitsSelector::FindByName(const TemplateList& list, std::string_view list_name,
                                                   std::string_view unit_name) {
    // Empty entries are skipped, and of two templates with the same name the first is returned.
    for (const engine::Ref<engine::GameObject>& entry : list)
        if (engine::GameObject* t = entry.get(); t && t->name() == unit_name) return t;
    ReportOnce("No enemy template \"" + std::string(unit_name) + "\" in " + std::string(list_name));
    return nullptr;
}

void EnemyUnitsSelector::ReportOnce(std::string line) {
    // The whole text is the key, so one name missing from both the regular and strong lists gives
    // two log lines.
    if (reported_.insert(line).second) engine::Log::Write(line);
}

}  // namespace game
