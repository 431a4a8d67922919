// The shipped unit definitions: every kind the game names has one, each is what the rest of the
// game expects of that kind, and the level-1 balance keeps the first battle winnable while the
// strong enemies stay a threat.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "game/battle/units/perk_codes.h"
#include "game/battle/units/shipped_unit_files.h"
#include "game/battle/units/unit_data_loader.h"

namespace game {
namespace {

// Loaded once for the suite; a load error fails every test with the loader's own line.
class UnitsContentTest : public ::testing::Test {
protected:
    struct Shipped {
        UnitDataRegistry registry;
        std::string error;
    };
    static const Shipped& Load() {
        static const Shipped shipped = [] {
            Shipped s;
            if (const auto error = s.registry.LoadShipped()) s.error = error->Line();
            return s;
        }();
        return shipped;
    }
    void SetUp() override { ASSERT_EQ(Load().error, "") << "shipped definitions must load"; }

    static const UnitDataRegistry& registry() { return Load().registry; }
    static const UnitData& Get(std::string_view unit_class) {
        const UnitData* data = registry().FindUnitData(unit_class);
        EXPECT_NE(data, nullptr) << unit_class;
        static const UnitData none;
        return data ? *data : none;
    }
};

enum class Attack { kMelee, kRanged };
enum class Side { kAlly, kEnemy };

struct KindCase {
    const char* unit_class;
    Attack attack;
    Side side;
};

constexpr Attack M = Attack::kMelee;
constexpr Attack R = Attack::kRanged;
constexpr Side A = Side::kAlly;
constexpr Side E = Side::kEnemy;

// Every unit class code of the game: how it fights and which side it is on.
const KindCase kKinds[] = {
    {"Warrior", M, A},        {"Archer", R, A},         {"Thief", M, A},          {"Knight", M, A},
    {"Paladin", M, A},        {"Dark Knight", M, A},    {"Steel Bat", M, A},      {"Elf Maiden", R, A},
    {"Shieldman", M, A},      {"Tinker", M, A},         {"Necromancer", R, A},    {"Gunslinger", R, A},
    {"Ninja", R, A},          {"Megumi", R, A},         {"Undead", M, A},         {"Turret", R, A},
    {"Goblin Melee", M, E},   {"Goblin Range", R, E},   {"Skeleton Melee", M, E}, {"Skeleton Range", R, E},
    {"Snake Melee", M, E},    {"Snake Range", R, E},    {"Snowguy Melee", M, E},  {"Snowguy Range", R, E},
    {"Spider Melee", M, E},   {"Spider Range", R, E},   {"Ogre", M, E},           {"Minotaur", M, E},
    {"Viper", M, E},          {"Yeti", M, E},           {"Giant Spider", M, E},   {"Dark Slime", R, E},
    {"Witch", R, E},          {"Mutant", R, E},         {"Gunman", R, E},         {"Zombie", M, E},
    {"Frozen Zombie", M, E},  {"Desert Zombie", M, E},  {"Dark Zombie", M, E},    {"Spiderling", M, E},
};

TEST_F(UnitsContentTest, EveryUnitClassHasADefinitionOfTheRightAttackKind) {
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(k.unit_class);
        const UnitData* data = registry().FindUnitData(k.unit_class);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->isMelee, k.attack == Attack::kMelee);
        // The necromancer's attack raises undead; every other ranged kind fires a template.
        if (k.attack == Attack::kRanged && data->unit_class != "Necromancer") {
            EXPECT_NE(data->shell_prefab, "");
        }
        if (k.attack == Attack::kMelee) {
            EXPECT_EQ(data->shell_prefab, "") << "a melee kind never fires";
        }
    }
    EXPECT_EQ(registry().size(), std::size(kKinds)) << "a definition for a kind the game never names";
}

TEST_F(UnitsContentTest, EveryBuiltInFileIsNamedAfterTheUnitClassItHolds) {
    // The build turns each content/units/*.json into text of the program; the names it gives
    // them are what messages point a designer at, so they must be the files' own.
    const auto files = ShippedUnitDataFiles();
    ASSERT_EQ(files.size(), registry().size());
    for (const UnitDataFile& file : files) {
        SCOPED_TRACE(file.path);
        const std::string_view kind = KindOfFile(file.path);
        EXPECT_EQ(file.path, std::string(kShippedUnitsFolder) + "/" + std::string(kind) + ".json");
        EXPECT_FALSE(file.text.empty());
        const UnitData* data = registry().FindUnitData(kind);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->unit_class, kind);
    }
}

TEST_F(UnitsContentTest, EveryPerkNameIsAKnownCode) {
    for (std::string_view unit_class : registry().UnitClasses()) {
        for (const Perks& perk : Get(unit_class).Perks) {
            EXPECT_TRUE(IsKnownPerkCode(perk.PerkName)) << unit_class << ": \"" << perk.PerkName << "\"";
        }
    }
}

std::vector<std::string> PerkNames(const UnitData& data) {
    std::vector<std::string> names;
    for (const Perks& p : data.Perks) names.push_back(p.PerkName);
    return names;
}

// The guild tells the player these perks, in this order; the definitions must deliver them.
TEST_F(UnitsContentTest, PlayerKindsCarryThePerksTheGuildPromises) {
    using Names = std::vector<std::string>;
    const std::pair<const char*, Names> promised[] = {
        {"Warrior", {"Shell Block", "Parry Stun"}},
        {"Tinker", {"Shell Block", "Parry Stun"}},
        {"Knight", {"Shell Block", "Parry Stun", "Damage Reduce"}},
        {"Dark Knight", {"Shell Block", "Parry Stun", "Damage Reduce"}},
        {"Paladin", {"Shell Block", "Parry Stun", "Damage Reduce", "Paladin Heal", "Stun"}},
        {"Shieldman", {"Shell Block", "Parry Stun", "Deep Cut", "Damage Reduce"}},
        {"Steel Bat", {"Fighting Spirit", "Shell Block", "Parry Stun", "Damage Reduce"}},
        {"Thief", {"Deep Cut", "Evasion"}},
        {"Ninja", {"Deep Cut", "Evasion"}},
        {"Archer", {"Critical Hit"}},
        {"Elf Maiden", {"Critical Hit", "Evasion"}},
        {"Gunslinger", {"Critical Hit", "Piercing Shell"}},  // the "Heavy Bullet" of the guild's list
        {"Necromancer", {"Damage Reduce", "Parry Stun"}},
    };
    for (const auto& [unit_class, names] : promised) {
        EXPECT_EQ(PerkNames(Get(unit_class)), names) << unit_class;
    }
}

TEST_F(UnitsContentTest, ZombiesAndTheGiantSpiderInfect) {
    for (const char* unit_class : {"Zombie", "Frozen Zombie", "Desert Zombie", "Dark Zombie", "Giant Spider"}) {
        const std::vector<std::string> names = PerkNames(Get(unit_class));
        EXPECT_NE(std::find(names.begin(), names.end(), "Virus"), names.end()) << unit_class;
    }
}

// Perk numbers a player can feel: a chance outside [0, 100] or a reduction that would heal or
// make a unit immune is a typo, not a design.
TEST_F(UnitsContentTest, PerkNumbersAreSane) {
    for (std::string_view unit_class : registry().UnitClasses()) {
        for (const Perks& p : Get(unit_class).Perks) {
            SCOPED_TRACE(std::string(unit_class) + " " + p.PerkName);
            EXPECT_GT(p.PerkChance, 0.0f);
            if (p.PerkName == "Damage Reduce" || p.PerkName == "Shell Reduce") {
                EXPECT_GT(p.PerkValue, 0.0f);
                EXPECT_LE(p.PerkValue, 0.8f);
            }
            if (p.PerkName == "Critical Hit") {
                EXPECT_GT(p.PerkValue, 1.0f);
            }
            if (p.PerkName == "Stun" || p.PerkName == "Parry Stun" || p.PerkName == "Virus" ||
                p.PerkName == "Paladin Heal") {
                EXPECT_GT(p.PerkDuration, 0.0f);
            }
            if (p.PerkName == "Piercing Shell") {
                EXPECT_GE(p.PerkValue, 2.0f) << "fewer than 2 hits pierces nothing";
            }
        }
    }
}

TEST_F(UnitsContentTest, EnemiesAndTheTurretAnnounceThemselves) {
    // Only enemies and the turret play a spawn sound when they enter; without a name they would
    // arrive in silence.
    for (const KindCase& k : kKinds) {
        if (k.side == Side::kEnemy || std::string_view(k.unit_class) == "Turret") {
            EXPECT_NE(Get(k.unit_class).spawn_sfx, "") << k.unit_class;
        }
    }
}

// ---- level-1 balance ------------------------------------------------------------------------
// The scaling of the stats at map level 1, player level 1, unit level 1, written out here so the
// check does not lean on the code it protects.
// Ally: unit_lvl^1.1 x ((map_lvl + 6)^1.1 x value x 0.115 + player_lvl^1.1 x 100 x 0.02), with
// both levels 1 reduces to 7^1.1 x value x 0.115 + 2. Enemy: (map_lvl + 3)^1.211 x value x 0.15,
// damage x 0.7 on top.
float AllyStat(float value) { return std::pow(7.0f, 1.1f) * value * 0.115f + 2.0f; }
float EnemyHealth(float value) { return std::pow(4.0f, 1.211f) * value * 0.15f; }
float EnemyDamage(float value) { return EnemyHealth(value) * 0.7f; }

struct Fighter {
    float health;
    float damage;
    float interval;
    float reduce;  // the always-on "Damage Reduce" fraction; rolling perks are left out
};

float Reduction(const UnitData& d) {
    for (const Perks& p : d.Perks) {
        if (p.PerkName == "Damage Reduce") return p.PerkValue;
    }
    return 0;
}
Fighter Ally(const UnitData& d) { return {AllyStat(d.health), AllyStat(d.damage), d.attack_speed, Reduction(d)}; }
Fighter Enemy(const UnitData& d) { return {EnemyHealth(d.health), EnemyDamage(d.damage), d.attack_speed, Reduction(d)}; }

constexpr float kStep = 1.0f / 60.0f;

struct RaceResult {
    bool enemy_survives;
    int allies_lost;
};

// A straight damage race in steps of 1/60 s: each side strikes as soon as its attack interval
// allows, the enemy always at the first living ally. Together: every ally strikes the enemy at
// once. In turn: the next ally steps up when the one before falls. No perk rolls on either side
// (the warriors' parries and blocks, the enemies' stuns and poisons) and no knock-back: what is
// left is the raw health and damage the designer chose.
RaceResult Race(const Fighter& ally, int allies, const Fighter& enemy, bool together) {
    std::vector<float> health(static_cast<std::size_t>(allies), ally.health);
    std::vector<float> cooldown(health.size(), 0.0f);
    float enemy_health = enemy.health;
    float enemy_cooldown = 0;
    auto lost = [&] { return static_cast<int>(std::count_if(health.begin(), health.end(), [](float h) { return h <= 0; })); };
    for (int frame = 0; frame < 60 * 600; ++frame) {
        std::vector<std::size_t> engaged;
        for (std::size_t i = 0; i < health.size(); ++i) {
            if (health[i] > 0 && (together || engaged.empty())) engaged.push_back(i);
        }
        if (engaged.empty()) return {true, lost()};
        for (std::size_t i : engaged) {
            if (cooldown[i] <= 0) {
                enemy_health -= ally.damage * (1 - enemy.reduce);
                cooldown[i] = ally.interval;
            }
        }
        if (enemy_cooldown <= 0) {
            health[engaged.front()] -= enemy.damage * (1 - ally.reduce);
            enemy_cooldown = enemy.interval;
        }
        if (enemy_health <= 0) return {false, lost()};
        for (std::size_t i : engaged) cooldown[i] -= kStep;
        enemy_cooldown -= kStep;
    }
    return {true, lost()};
}

// How many fresh enemies of one kind a single ally beats one after another, keeping its wounds.
int BeatenInARow(const Fighter& ally, const Fighter& enemy) {
    Fighter wounded = ally;
    for (int beaten = 0; beaten < 100; ++beaten) {
        float enemy_health = enemy.health, cooldown = 0, enemy_cooldown = 0;
        while (wounded.health > 0 && enemy_health > 0) {
            if (cooldown <= 0) {
                enemy_health -= ally.damage * (1 - enemy.reduce);
                cooldown = ally.interval;
            }
            if (enemy_cooldown <= 0) {
                wounded.health -= enemy.damage * (1 - ally.reduce);
                enemy_cooldown = enemy.interval;
            }
            cooldown -= kStep;
            enemy_cooldown -= kStep;
        }
        if (enemy_health > 0) return beaten;
    }
    return 100;
}

TEST_F(UnitsContentTest, LevelOneWarriorAndGoblinScaleAsDesigned) {
    const Fighter warrior = Ally(Get("Warrior"));
    const Fighter goblin = Enemy(Get("Goblin Melee"));
    EXPECT_NEAR(warrior.health, 99.8f, 0.1f);
    EXPECT_NEAR(warrior.damage, 21.56f, 0.1f);
    EXPECT_NEAR(goblin.health, 60.29f, 0.1f);
    EXPECT_NEAR(goblin.damage, 13.51f, 0.1f);
    // Three blows fell a goblin, so one warrior clears a few of them.
    EXPECT_LE(goblin.health, 3 * warrior.damage);
}

// A new player's warriors must hold every regular army of the first level on their own.
TEST_F(UnitsContentTest, LevelOneWarriorBeatsTwoOfEveryRegularEnemyInARow) {
    const Fighter warrior = Ally(Get("Warrior"));
    for (const char* unit_class : {"Goblin Melee", "Goblin Range", "Skeleton Melee", "Skeleton Range", "Spider Melee",
                                   "Spider Range", "Snake Melee", "Snake Range", "Snowguy Melee", "Snowguy Range"}) {
        EXPECT_GE(BeatenInARow(warrior, Enemy(Get(unit_class))), 2) << unit_class;
    }
}

TEST_F(UnitsContentTest, LevelOneWarriorBeatsEachBonusEnemyAlone) {
    const Fighter warrior = Ally(Get("Warrior"));
    for (const char* unit_class : {"Witch", "Mutant", "Gunman", "Dark Slime", "Zombie", "Frozen Zombie",
                                   "Desert Zombie", "Dark Zombie", "Spiderling"}) {
        EXPECT_FALSE(Race(warrior, 1, Enemy(Get(unit_class)), false).enemy_survives) << unit_class;
    }
}

// A strong enemy eats warriors sent one by one, and falls to a group.
TEST_F(UnitsContentTest, LevelOneStrongEnemyOutlastsThreeWarriorsButNotFourTogether) {
    const Fighter warrior = Ally(Get("Warrior"));
    for (const char* unit_class : {"Ogre", "Minotaur", "Giant Spider", "Viper", "Yeti"}) {
        SCOPED_TRACE(unit_class);
        const Fighter strong = Enemy(Get(unit_class));
        const RaceResult in_turn = Race(warrior, 3, strong, false);
        EXPECT_TRUE(in_turn.enemy_survives);
        EXPECT_EQ(in_turn.allies_lost, 3);
        const RaceResult together = Race(warrior, 4, strong, true);
        EXPECT_FALSE(together.enemy_survives);
        EXPECT_LE(together.allies_lost, 2);
    }
}

// Fighting value of a kind in a long line of duels: health over what a blow takes off it, times
// the damage it deals per second. Its ratio to the warrior's says how many warriors it replaces.
float Value(const Fighter& f) { return f.health / (1 - f.reduce) * f.damage / f.interval; }

// Melee kinds are priced by mana, and a lane meets one summon at a time: a dear unit has to
// outweigh the several cheap ones its mana would buy, which spread over the lanes, so its value
// per mana is above the warrior's and rises with the kind's gold price up to the dearest, the
// Dark Knight (the win rates behind these numbers come from scripts/balance). The Steel Bat's
// fighting spirit and the Paladin's healing add worth this value does not count, so they may sit
// a little below the Knight. Ranged kinds, the thief and the summoners earn the rest of their
// worth from range, evasion and summons and are left out.
TEST_F(UnitsContentTest, MeleeKindsGiveMoreForTheirManaTheDearerTheyAre) {
    struct Kind {
        const char* unit_class;
        float cost;
    };
    const Kind kinds[] = {{"Knight", 15}, {"Steel Bat", 17}, {"Paladin", 17}, {"Shieldman", 20}, {"Dark Knight", 30}};
    const float warrior_per_mana = Value(Ally(Get("Warrior"))) / 8.0f;
    float dearest_below = 0;  // the best value per mana of the cheaper kinds, Knight to Shieldman
    for (const Kind& k : kinds) {
        const float per_mana = Value(Ally(Get(k.unit_class))) / k.cost;
        EXPECT_GE(per_mana, 1.5f * warrior_per_mana) << k.unit_class;
        if (std::string_view(k.unit_class) == "Dark Knight") {
            EXPECT_GT(per_mana, dearest_below) << "the dearest kind gives the most for its mana";
        } else {
            dearest_below = std::max(dearest_below, per_mana);
        }
    }
}

}  // namespace
}  // namespace game
