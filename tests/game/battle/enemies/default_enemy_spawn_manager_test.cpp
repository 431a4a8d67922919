// The enemy spawn manager and the unit selector: templates found by name and cached per kind,
// bonus enemies drawn from the map's list, and a scene that lacks a template or a bonus list
// creates nothing, logs one line and never crashes.
#include "game/battle/enemies/default_enemy_spawn_manager.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/battle/enemies/enemy_units_selector.h"
#include "tests/game/battle/enemies/enemies_fixture.h"

namespace game {
namespace {

using engine::Random;

class EnemySpawnTest : public testing::EnemiesTest {
protected:
    EnemySpawnTest() { BuildBattle(); }

    // Replaces the list's template of `name` by a fresh one of the same name, told apart by its
    // tag: a spawn from a cached template still shows the old tag.
    void Replace(EnemyUnitsSelector::TemplateList& list, const std::string& name, const std::string& tag) {
        for (auto& entry : list)
            if (entry && entry->name() == name) {
                entry = Template(name);
                entry->SetTag(tag);
            }
    }
    std::string LastTag() const { return Enemies().back()->tag(); }
    size_t LogCount(const std::string& part) const {
        return static_cast<size_t>(std::count_if(engine::Log::lines().begin(), engine::Log::lines().end(),
                                                 [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }
};

TEST_F(EnemySpawnTest, CreatesTheTemplateAtThePointUnderTheUnitsContainer) {
    trashcan->transform().localPosition = {0, 0, 0};
    spawner->SpawnRegularUnit("Goblin Melee", {9.5f, -0.35f});
    spawner->SpawnStrongUnit("Minotaur", {9.5f, 1.6f});
    const std::vector<engine::GameObject*> enemies = Enemies();
    ASSERT_EQ(enemies.size(), 2u);
    EXPECT_EQ(enemies[0]->name(), "Goblin Melee") << "the copy keeps the template's name";
    EXPECT_EQ(enemies[0]->transform().position(), (engine::Vec3{9.5f, -0.35f, 0}));
    EXPECT_EQ(enemies[0]->transform().rotation(), 0);
    EXPECT_EQ(enemies[0]->tag(), "Enemy");
    EXPECT_EQ(enemies[1]->name(), "Minotaur");
}

TEST_F(EnemySpawnTest, RegularAndStrongCachesSearchOnlyWhenTheNameChanges) {
    // Same name twice: the second creation uses the template found the first time.
    spawner->SpawnRegularUnit("Goblin Melee", {});
    Replace(selector->RegularUnits, "Goblin Melee", "Second");
    spawner->SpawnRegularUnit("Goblin Melee", {});
    EXPECT_EQ(LastTag(), "Enemy");
    // A strong request in between leaves the regular cache alone.
    spawner->SpawnStrongUnit("Ogre", {});
    spawner->SpawnRegularUnit("Goblin Melee", {});
    EXPECT_EQ(LastTag(), "Enemy");
    // Another regular name in between makes the next request search again.
    spawner->SpawnRegularUnit("Goblin Range", {});
    spawner->SpawnRegularUnit("Goblin Melee", {});
    EXPECT_EQ(LastTag(), "Second");
    // The strong cache works alike and apart.
    Replace(selector->StrongUnits, "Ogre", "Big");
    spawner->SpawnStrongUnit("Ogre", {});
    EXPECT_EQ(LastTag(), "Enemy");
    spawner->SpawnStrongUnit("Yeti", {});
    spawner->SpawnStrongUnit("Ogre", {});
    EXPECT_EQ(LastTag(), "Big");
    EXPECT_EQ(*spawner->regular_unit, "Goblin Melee");
    EXPECT_EQ(*spawner->strong_unit, "Ogre");
}

TEST_F(EnemySpawnTest, SelectorFindsTheFirstTemplateOfTheName) {
    selector->RegularUnits.insert(selector->RegularUnits.begin() + 1, Template("Goblin Range"));
    selector->RegularUnits[1]->SetTag("First");
    EXPECT_EQ(selector->GetRegularUnit("Goblin Range")->tag(), "Enemy") << "list order: the first wins";
    EXPECT_EQ(selector->GetStrongUnit("Giant Spider")->name(), "Giant Spider");
    EXPECT_EQ(selector->GetStrongUnit("Goblin Melee"), nullptr) << "a regular kind is not in the strong list";
    EXPECT_EQ(selector->GetRegularUnit("goblin melee"), nullptr) << "names compare exactly";
}

TEST_F(EnemySpawnTest, BonusEnemiesComeFromTheListOfTheMap) {
    Random::Seed(9);
    for (int map = 0; map < 5; ++map) {
        selector->MapType = map;
        std::map<std::string, int> seen;
        for (int i = 0; i < 300; ++i) ++seen[selector->GetBonusUnit()->name()];
        std::map<std::string, int> listed;
        for (std::string_view n : kBonusUnitsByMapType[static_cast<size_t>(map)]) ++listed[std::string(n)];
        EXPECT_EQ(seen.size(), listed.size()) << "map " << map << ": every kind of its list comes, and no other";
        for (const auto& [name, count] : seen) EXPECT_EQ(listed.count(name), 1u) << "map " << map << ": " << name;
    }
    // A list of one always yields it.
    selector->MapType = 2;
    selector->D_BonusUnits = {Template("Mutant")};
    for (int i = 0; i < 5; ++i) spawner->SpawnBonusUnit({});
    EXPECT_EQ(EnemyNames(), std::vector<std::string>(5, "Mutant"));
}

TEST_F(EnemySpawnTest, MapTypeOutsideTheFiveLogsWtfAndCreatesNothing) {
    for (const int map : {5, -1}) {
        engine::Log::Clear();
        selector->MapType = map;
        EXPECT_EQ(selector->GetBonusUnit(), nullptr);
        spawner->SpawnBonusUnit({});
        EXPECT_EQ(engine::Log::lines(), (std::vector<std::string>{"WTF", "WTF"})) << map;
    }
    EXPECT_TRUE(Enemies().empty());
}

// A scene that lacks a template sends fewer enemies: one line in the log for each missing name
// or empty list, however often it is asked for, and nothing created.
TEST_F(EnemySpawnTest, MissingTemplateOrEmptyBonusListCreatesNothingAndLogsOneLine) {
    std::erase_if(selector->RegularUnits, [](const auto& t) { return t->name() == "Snake Range"; });
    selector->WF_BonusUnits.clear();
    selector->MapType = 1;
    for (int i = 0; i < 4; ++i) {
        spawner->SpawnRegularUnit("Snake Range", {});
        spawner->SpawnRegularUnit("Snake Melee", {});  // found: the other cache entry keeps working
        spawner->SpawnStrongUnit("Dragon", {});
        spawner->SpawnBonusUnit({});
    }
    EXPECT_EQ(EnemyNames(), std::vector<std::string>(4, "Snake Melee"));
    EXPECT_EQ(engine::Log::lines().size(), 3u);
    EXPECT_EQ(LogCount("Snake Range"), 1u);
    EXPECT_EQ(LogCount("Dragon"), 1u);
    EXPECT_EQ(LogCount("WF_BonusUnits"), 1u);
    EXPECT_EQ(LogCount("WTF"), 0u) << "an empty list is a scene error, not an impossible branch";

    // An empty entry in a list (a template that is gone): still nothing, one line.
    selector->MapType = 3;
    selector->DF_BonusUnits = {engine::Ref<engine::GameObject>{}};
    spawner->SpawnBonusUnit({});
    spawner->SpawnBonusUnit({});
    EXPECT_EQ(LogCount("DF_BonusUnits"), 1u);
    EXPECT_EQ(Enemies().size(), 4u);
}

TEST_F(EnemySpawnTest, WithoutAUnitsContainerEnemiesAreRoots) {
    spawner->units_trashcan = nullptr;
    spawner->SpawnRegularUnit("Spider Melee", {3, 1.6f});
    engine::GameObject* spider = scene().Find("Spider Melee");
    ASSERT_NE(spider, nullptr);
    EXPECT_EQ(spider->transform().parent(), nullptr);
    EXPECT_EQ(spider->transform().position(), (engine::Vec3{3, 1.6f, 0}));
}

}  // namespace
}  // namespace game
