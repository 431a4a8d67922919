// Every unit class the generator can ask for, and every kind of each map's bonus list, is a
// shipped enemy kind with a template: a typo in a table would silently thin out the battles.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/units/unit_templates.h"
#include "engine/core/game_object.h"
#include "game/battle/enemies/bonus_lists.h"
#include "game/battle/enemies/enemy_rosters.h"
#include "game/battle/enemies/enemy_units_selector.h"

namespace game {
namespace {

void ExpectEnemyTemplate(std::string_view unit_class) {
    const engine::GameObject* t = content::FindUnitTemplate(unit_class);
    ASSERT_NE(t, nullptr) << unit_class;
    EXPECT_EQ(t->name(), unit_class);
    EXPECT_EQ(t->tag(), "Enemy") << unit_class;
}

TEST(EnemyRostersTest, EveryNameTheGeneratorAsksForIsAShippedEnemy) {
    for (const ArmyRoster& r : kArmyRosters) {
        ExpectEnemyTemplate(r.ranged);
        ExpectEnemyTemplate(r.melee);
    }
    for (std::string_view s : kStrongUnitClasses) ExpectEnemyTemplate(s);
}

TEST(EnemyRostersTest, EveryMapHasABonusListOfShippedEnemiesAndTheArenaHasThemAll) {
    std::set<std::string_view> classic;
    for (size_t map = 0; map < kBonusUnitsByMapType.size(); ++map) {
        EXPECT_FALSE(kBonusUnitsByMapType[map].empty()) << "map " << map;
        for (std::string_view b : kBonusUnitsByMapType[map]) {
            ExpectEnemyTemplate(b);
            if (map < 4) classic.insert(b);
        }
    }
    const std::set<std::string_view> arena(kA_BonusUnits.begin(), kA_BonusUnits.end());
    const std::set<std::string_view> every{"Witch",  "Mutant",        "Gunman",        "Dark Slime",
                                           "Zombie", "Frozen Zombie", "Desert Zombie", "Dark Zombie"};
    EXPECT_EQ(arena, every);
    EXPECT_EQ(classic, every) << "each bonus kind comes on some Classic map too";
}

TEST(EnemyRostersTest, SelectorFilledFromTheShippedTemplatesFindsEveryName) {
    EnemyUnitsSelector selector;
    selector.FillFromRosters(&content::FindUnitTemplate);
    for (const ArmyRoster& r : kArmyRosters) {
        EXPECT_EQ(selector.GetRegularUnit(r.ranged), content::FindUnitTemplate(r.ranged)) << r.ranged;
        EXPECT_EQ(selector.GetRegularUnit(r.melee), content::FindUnitTemplate(r.melee)) << r.melee;
    }
    for (std::string_view s : kStrongUnitClasses) EXPECT_EQ(selector.GetStrongUnit(s), content::FindUnitTemplate(s)) << s;
    for (int map = 0; map < 5; ++map)
        EXPECT_EQ(selector.BonusUnitsOf(map)->size(), kBonusUnitsByMapType[static_cast<size_t>(map)].size()) << map;

    // A class the finder does not know is left out of its list.
    EnemyUnitsSelector partial;
    partial.FillFromRosters([](std::string_view c) { return c == "Yeti" ? nullptr : content::FindUnitTemplate(c); });
    EXPECT_EQ(partial.StrongUnits.size(), kStrongUnitClasses.size() - 1);
}

}  // namespace
}  // namespace game
