#pragma once
// Picks the template of the next enemy: regular and strong enemies by unit class (the template's
// object name), bonus enemies at random from the list of the battle's map.
//
// A lookup that finds nothing yields null and writes one line to the debug log, once per
// missing name or empty list for the life of the selector: a scene that lacks a template sends
// fewer enemies, it never crashes, and a long battle does not fill the log with the same line.
#include <array>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class EnemyUnitsSelector : public engine::BehaviourOf<EnemyUnitsSelector> {
public:
    using TemplateList = std::vector<engine::Ref<engine::GameObject>>;

    // ---- Set by the scene ----
    TemplateList RegularUnits;   // every army's regular kinds, each named after its unit class
    TemplateList StrongUnits;    // "Ogre", "Minotaur", "Giant Spider", "Viper", "Yeti"
    TemplateList A_BonusUnits;   // map type 4, the Arena
    TemplateList SF_BonusUnits;  // map type 0
    TemplateList WF_BonusUnits;  // map type 1, the snow map
    TemplateList D_BonusUnits;   // map type 2
    TemplateList DF_BonusUnits;  // map type 3

    // Written by the generator when it sets up the map, before the first enemy is asked for.
    int MapType = 0;

    // The first template of the list named `unit_name`, or null.
    engine::GameObject* GetRegularUnit(std::string_view unit_name);
    engine::GameObject* GetStrongUnit(std::string_view unit_name);
    // A template of the map's bonus list, every one equally likely; null (and "WTF" in the log)
    // for a map type outside 0 to 4, null for an empty list.
    engine::GameObject* GetBonusUnit();

    // The bonus list of `map_type`, or null outside 0 to 4 (for the scene builder).
    TemplateList* BonusUnitsOf(int map_type);

    // For the scene builder: appends to every list the templates of the game's rosters (all
    // armies' regular kinds, the five strong kinds, each map's bonus list of bonus_lists.h), as
    // `find` gives them for a unit class. A class `find` does not know is left out, and reported
    // when a battle asks for it.
    using TemplateFinder = std::function<const engine::GameObject*(std::string_view unit_class)>;
    void FillFromRosters(const TemplateFinder& find);

private:
    engine::GameObject* FindByName(const TemplateList& list, std::string_view list_name, std::string_view unit_name);
    void ReportOnce(std::string line);

    std::set<std::string> reported_;  // problems already written to the log
};

}  // namespace game
