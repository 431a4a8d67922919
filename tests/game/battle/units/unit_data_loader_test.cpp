// The loader is the only guard between a designer's typo and a kind that quietly plays wrong, so
// every way a file can be bad must stop loading with one line that points at the spot.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/battle/units/unit_data_loader.h"
#include "tests/engine/prefs/temp_dir.h"

namespace game {
namespace {

using nlohmann::json;

// Only the required fields, one perk.
json MinimalWarrior() {
    // Every call parses a fresh document, so a test may edit its copy without touching another's.
    // The kind is melee, which is what allows shell_prefab to be left out: flipping isMelee alone
    // turns this into the RangedWithoutProjectile error.
    return json::parse(R"({
        "unit_class": "Warrior",
        "isMelee": true,
        "hit_sfx": "hit_sword",
        "health": 100,
        "damage": 20,
        "move_speed": 1.0,
        "attack_speed": 1.0,
        "dp_color1": [0.5, 0.1, 0.1, 1],
        "dp_color2": [0.4, 0.0, 0.0, 1],
        "dp_color3": [0.9, 0.2, 0.2, 1],
        "Perks": [{"PerkName": "Parry Stun", "PerkChance": 15, "PerkDuration": 1.0, "PerkValue": 0}]
    })");
}

// Writes the document back to text, so that the tests go through the loader's text entry point.
// The expected kind travels apart from the document because the loader compares it with
// unit_class; a test that renames the class must pass the matching kind too.
UnitDataParseResult Parse(const json& doc, std::string_view kind = "Warrior") {
    return ParseUnitData(doc.dump(), "units/Warrior.json", kind);
}

// Covers both halves of a minimal load: values in the file arrive, and members the file does not
// mention keep what UnitData's own initialisers gave them.
TEST(UnitDataLoaderTest, MinimalFileLoadsAndLeftOutFieldsKeepTheirInitialValues) {
    const UnitDataParseResult r = Parse(MinimalWarrior());
    // An assertion rather than an expectation, because the lines below dereference r.data. The
    // streamed r.error->Line() is evaluated just when the check fails, that is, when an error is
    // there to read.
    ASSERT_FALSE(r.error) << r.error->Line();
    ASSERT_TRUE(r.data);
    const UnitData& d = *r.data;
    EXPECT_EQ(d.unit_class, "Warrior");
    EXPECT_EQ(d.health, 100.0f);
    EXPECT_EQ(d.damage, 20.0f);
    ASSERT_EQ(d.Perks.size(), 1u);
    // The file gives a perk four fields; the fifth member, kParryStun, is worked out by the loader
    // from the text "Parry Stun".
    EXPECT_EQ(d.Perks[0], (Perks{"Parry Stun", 15, 1.0f, 0, Perk::kParryStun}));
    EXPECT_EQ(d.dp_color1, (engine::Color{0.5f, 0.1f, 0.1f, 1}));

    // A default-built UnitData serves as the reference for death_particles_size, so that check
    // follows a changed initialiser. The checks with literals below do not: changing such a
    // default must be repeated here.
    const UnitData initial;
    EXPECT_EQ(d.death_particles_size, initial.death_particles_size);
    EXPECT_EQ(d.canBePushed, true);
    EXPECT_EQ(d.canBleed, true);
    EXPECT_EQ(d.canBePoisoned, true);
    EXPECT_EQ(d.canBeInfected, true);
    EXPECT_EQ(d.canAlwaysMove, false);
    EXPECT_EQ(d.canSwapLanes, false);
    EXPECT_EQ(d.shell_prefab, "");
    EXPECT_EQ(d.spawn_sfx, "");
    EXPECT_EQ(d.hit_sfx_volume, 1.0f);
    EXPECT_EQ(d.spawn_sfx_pitch, 1.0f);
    EXPECT_EQ(d.slow_strength, 0.3f);
    EXPECT_EQ(d.slow_frames, 2);
    EXPECT_EQ(d.punch_strength, 5.0f);
    EXPECT_EQ(d.punch_chance, 25);
}

// Each optional field lands in its own member: a swapped row in the loader's field table would
// give a kind another flag's value without any error.
TEST(UnitDataLoaderTest, EachOptionalFieldReachesItsOwnMember) {
    // The value is held as json so that flags, numbers and strings fit one table; holds then looks
    // at the single member the field should reach.
    struct Case {
        const char* field;
        json value;
        std::function<bool(const UnitData&)> holds;
    };
    // Two rules for a new row: the value must differ from the member's initial one, and a fraction
    // should be exact in binary (0.25, 1.5, 7.5), because the checks compare floats with ==.
    const Case cases[] = {
        {"death_particles_size", 1, [](const UnitData& d) { return d.death_particles_size == 1; }},
        {"canBePushed", false, [](const UnitData& d) { return !d.canBePushed; }},
        {"shakeHits", true, [](const UnitData& d) { return d.shakeHits; }},
        {"shakeShoot", true, [](const UnitData& d) { return d.shakeShoot; }},
        {"canBleed", false, [](const UnitData& d) { return !d.canBleed; }},
        {"canBePoisoned", false, [](const UnitData& d) { return !d.canBePoisoned; }},
        {"canBeInfected", false, [](const UnitData& d) { return !d.canBeInfected; }},
        {"canAlwaysMove", true, [](const UnitData& d) { return d.canAlwaysMove; }},
        {"canSwapLanes", true, [](const UnitData& d) { return d.canSwapLanes; }},
        {"shell_prefab", "Arrow", [](const UnitData& d) { return d.shell_prefab == "Arrow"; }},
        {"hit_sfx_volume", 0.25, [](const UnitData& d) { return d.hit_sfx_volume == 0.25f; }},
        {"hit_sfx_pitch", 1.5, [](const UnitData& d) { return d.hit_sfx_pitch == 1.5f; }},
        {"spawn_sfx", "spawn_enemy", [](const UnitData& d) { return d.spawn_sfx == "spawn_enemy"; }},
        {"spawn_sfx_volume", 0.5, [](const UnitData& d) { return d.spawn_sfx_volume == 0.5f; }},
        {"spawn_sfx_pitch", 0.75, [](const UnitData& d) { return d.spawn_sfx_pitch == 0.75f; }},
        {"slow_strength", 0.5, [](const UnitData& d) { return d.slow_strength == 0.5f; }},
        {"slow_frames", 4, [](const UnitData& d) { return d.slow_frames == 4; }},
        {"punch_strength", 7.5, [](const UnitData& d) { return d.punch_strength == 7.5f; }},
        {"punch_chance", 40, [](const UnitData& d) { return d.punch_chance == 40; }},
    };
    // Copied out of the temporary parse result, so it stays valid through the loop. It shows what
    // each member holds when its field is left out.
    const UnitData initial = *Parse(MinimalWarrior()).data;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        json doc = MinimalWarrior();
        // None of the table's fields is in the minimal document, so this adds a key and the rest
        // of the definition stays as it was.
        doc[c.field] = c.value;
        const UnitDataParseResult r = Parse(doc);
        ASSERT_FALSE(r.error) << r.error->Line();
        EXPECT_TRUE(c.holds(*r.data));
        // Guards the table itself: with a value equal to the default, a loader that ignored the
        // field would still pass the check above.
        EXPECT_FALSE(c.holds(initial)) << "the case must change the value";
    }
}

// One way a file can be bad. The text is a function, so a large document is built when its test
// runs and not when the cases are registered. The field is matched in full, with its path such as
// Perks[0].PerkChance, while reason_part need only occur somewhere in the reason.
struct BadCase {
    const char* name;
    std::function<std::string()> text;
    std::string kind;
    std::string field;
    std::string reason_part;
};

// Makes a text from the minimal document with one change. The edit is captured by value because
// the parameter is gone by the time the returned function runs. Assigning to a name the document
// lacks adds it, which is how the unknown-field cases are made.
std::function<std::string()> Edit(std::function<void(json&)> edit) {
    return [edit] {
        json doc = MinimalWarrior();
        edit(doc);
        return doc.dump();
    };
}

// For texts that a json value cannot produce when dumped: broken syntax, an empty file, or the
// same key twice in an object.
std::function<std::string()> Raw(std::string text) {
    return [text] { return text; };
}

// The minimal definition with its one perk given `count` times.
std::function<std::string()> Perks(int count) {
    // Captures the count by value, since the function runs after Perks has returned.
    return Edit([count](json& d) {
        // A copy, taken before the next line replaces the array that holds the original.
        const json perk = d["Perks"][0];
        d["Perks"] = json::array();
        for (int i = 0; i < count; ++i) d["Perks"].push_back(perk);
    });
}

// Has no state of its own; it ties the test below to the table of cases.
class UnitDataLoaderErrorTest : public ::testing::TestWithParam<BadCase> {};

// Runs once for each BadCase and checks the structured error first, then the line built from it.
TEST_P(UnitDataLoaderErrorTest, StopsWithOneLineNamingFileFieldAndReason) {
    const BadCase& c = GetParam();
    const UnitDataParseResult r = ParseUnitData(c.text(), "content/units/Warrior.json", c.kind);
    // An error must come without data, so a caller cannot pick up a half-read unit.
    EXPECT_FALSE(r.data);
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->file, "content/units/Warrior.json");
    EXPECT_EQ(r.error->field, c.field);
    EXPECT_NE(r.error->reason.find(c.reason_part), std::string::npos) << r.error->reason;

    const std::string line = r.error->Line();
    // Fixes the layout as file, field, reason. For NumberAsText the line begins
    // "content/units/Warrior.json: health: " and the reason follows.
    EXPECT_EQ(line, "content/units/Warrior.json: " + c.field + ": " + r.error->reason);
    // Must hold for the bad JSON cases too, whatever the text of the syntax error.
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
}

// The cases also fix the order of checks: RepeatedField lacks most required fields, yet must
// report "given twice" and not a missing one. Limits apply to the narrowed float: 1e-46 is a valid
// double, but lies below half the smallest float, about 1.4e-45, and becomes 0. The lambda at the
// end turns each name into part of the test's name, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnitDataLoaderErrorTest,
    ::testing::Values(
        BadCase{"UnknownField", Edit([](json& d) { d["move_sped"] = 1.0; }), "Warrior", "move_sped", "unknown field"},
        BadCase{"UnknownPerkField",
                Edit([](json& d) { d["Perks"][0]["PerkChanse"] = 10; }), "Warrior", "Perks[0].PerkChanse",
                "unknown field"},
        BadCase{"NumberAsText", Edit([](json& d) { d["health"] = "100"; }), "Warrior", "health",
                "expected a number, got a string"},
        BadCase{"FlagAsNumber", Edit([](json& d) { d["isMelee"] = 1; }), "Warrior", "isMelee", "expected true or false"},
        BadCase{"FractionForInteger", Edit([](json& d) { d["slow_frames"] = 2.5; }), "Warrior", "slow_frames",
                "expected an integer"},
        BadCase{"PerkNameAsNumber", Edit([](json& d) { d["Perks"][0]["PerkName"] = 3; }), "Warrior",
                "Perks[0].PerkName", "expected a string"},
        BadCase{"PerksAsObject", Edit([](json& d) { d["Perks"] = json::object(); }), "Warrior", "Perks",
                "expected an array"},
        BadCase{"MissingRequired", Edit([](json& d) { d.erase("damage"); }), "Warrior", "damage",
                "required field is missing"},
        BadCase{"MissingPerkValue", Edit([](json& d) { d["Perks"][0].erase("PerkValue"); }), "Warrior",
                "Perks[0].PerkValue", "required field is missing"},
        BadCase{"NegativeMoveSpeed", Edit([](json& d) { d["move_speed"] = -0.5; }), "Warrior", "move_speed",
                "must not be negative, got -0.5"},
        BadCase{"NegativeAttackSpeed", Edit([](json& d) { d["attack_speed"] = -1; }), "Warrior", "attack_speed",
                "must be greater than 0"},
        BadCase{"ZeroAttackSpeed", Edit([](json& d) { d["attack_speed"] = 0; }), "Warrior", "attack_speed",
                "must be greater than 0"},
        BadCase{"NumberBeyondFloat", Edit([](json& d) { d["health"] = 1e60; }), "Warrior", "health",
                "number out of range"},
        // Above 0 as written, 0 as the float a unit holds: a unit born dead, an attack every frame.
        BadCase{"HealthZeroOnceRounded", Edit([](json& d) { d["health"] = 1e-50; }), "Warrior", "health",
                "must be greater than 0, got 1e-50"},
        BadCase{"AttackSpeedZeroOnceRounded", Edit([](json& d) { d["attack_speed"] = 1e-46; }), "Warrior",
                "attack_speed", "must be greater than 0"},
        BadCase{"PitchZeroOnceRounded", Edit([](json& d) { d["hit_sfx_pitch"] = 1e-300; }), "Warrior",
                "hit_sfx_pitch", "must be in (0, 3]"},
        // A field named "" is still named in the line.
        BadCase{"UnnamedField", Edit([](json& d) { d[""] = 70; }), "Warrior", "\"\"", "unknown field"},
        BadCase{"UnnamedPerkField", Edit([](json& d) { d["Perks"][0][""] = 1; }), "Warrior", "Perks[0].\"\"",
                "unknown field"},
        BadCase{"UnnamedFieldRepeated", Raw(R"({"unit_class": "Warrior", "": 1, "": 2})"), "Warrior", "\"\"",
                "given twice"},
        BadCase{"ChanceAboveHundred", Edit([](json& d) { d["Perks"][0]["PerkChance"] = 150; }), "Warrior",
                "Perks[0].PerkChance", "must be in [0, 100]"},
        BadCase{"TruncatedJson", Raw(R"({"unit_class": "Warrior", "health": )"), "Warrior", "health", "bad JSON"},
        BadCase{"TrailingComma", Raw(R"({"unit_class": "Warrior", "Perks": [1,]})"), "Warrior", "Perks[0]",
                "bad JSON"},
        BadCase{"EmptyFile", Raw(""), "Warrior", "(document)", "bad JSON"},
        BadCase{"NotAnObject", Raw("[1, 2]"), "Warrior", "(document)", "expected an object"},
        BadCase{"RepeatedField", Raw(R"({"unit_class": "Warrior", "health": 1, "health": 2})"), "Warrior",
                "health", "given twice"},
        BadCase{"ClassDiffersFromFile", Edit([](json& d) { d["unit_class"] = "Warior"; }), "Warrior", "unit_class",
                "does not match"},
        BadCase{"ClassDiffersInCase", Edit([](json& d) { d["unit_class"] = "warrior"; }), "Warrior", "unit_class",
                "does not match"},
        BadCase{"ColourWithThreeComponents", Edit([](json& d) { d["dp_color2"] = {1, 0, 0}; }), "Warrior",
                "dp_color2", "expected 4 components"},
        BadCase{"ColourComponentAsText", Edit([](json& d) { d["dp_color1"][3] = "a"; }), "Warrior", "dp_color1[3]",
                "expected a number"},
        BadCase{"ColourComponentAboveOne", Edit([](json& d) { d["dp_color3"][0] = 255; }), "Warrior",
                "dp_color3[0]", "must be in [0, 1]"},
        BadCase{"ColourAsText", Edit([](json& d) { d["dp_color1"] = "red"; }), "Warrior", "dp_color1",
                "expected [r, g, b, a]"},
        // Every perk runs on every blow: a hundred thousand of them made battles crawl.
        BadCase{"TooManyPerks", Perks(100000), "Warrior", "Perks", "at most 16 perks, got 100000"},
        BadCase{"OnePerkTooMany", Perks(17), "Warrior", "Perks", "at most 16 perks, got 17"},
        BadCase{"RangedWithoutProjectile", Edit([](json& d) { d["isMelee"] = false; }), "Warrior", "shell_prefab",
                "needs a projectile template"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

// Each code resolves to a perk of its own that writes back as the same code; a near miss (case,
// spacing, a typo) resolves to none, and the start-up content check then names it.
TEST(UnitDataLoaderTest, PerkCodesResolveToTheirOwnPerkAndNearMissesToNone) {
    // Perks met so far. The round trip through CodeOf would not notice a code listed twice, but
    // the count against this list does.
    std::vector<Perk> seen;
    for (std::string_view code : KnownPerkCodes()) {
        const Perk perk = PerkOf(code);
        EXPECT_NE(perk, Perk::kUnknown) << code;
        EXPECT_EQ(CodeOf(perk), code);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), perk), 0) << code;
        seen.push_back(perk);
    }
    // The double space and the trailing space show that codes are compared as written, with no
    // trimming or case folding.
    for (std::string_view miss : {"critical hit", "Critical  Hit", "Evasoin", "Piercing Shell ", ""})
        EXPECT_EQ(PerkOf(miss), Perk::kUnknown) << '"' << miss << '"';
}

// The upper edge of the limit: 16 perks load, and OnePerkTooMany shows that 17 do not. All 16 are
// the same perk, so repeats are accepted.
TEST(UnitDataLoaderTest, AsManyPerksAsTheLimitLoad) {
    // The first call makes the function for 16 perks, the second runs it to get the text.
    const UnitDataParseResult r = ParseUnitData(Perks(16)(), "units/Warrior.json", "Warrior");
    ASSERT_FALSE(r.error) << r.error->Line();
    EXPECT_EQ(r.data->Perks.size(), 16u);
}

TEST(UnitDataLoaderTest, NecromancerIsRangedWithoutAProjectile) {
    // Its attack raises undead instead of firing, so it is the one ranged kind with no template.
    json doc = MinimalWarrior();
    // The class, the file name and the expected kind all have to say Necromancer, or the mismatch
    // error would come up instead of the rule under test.
    doc["unit_class"] = "Necromancer";
    doc["isMelee"] = false;
    const UnitDataParseResult r = ParseUnitData(doc.dump(), "Necromancer.json", "Necromancer");
    EXPECT_FALSE(r.error) << r.error->Line();
}

// Zero is allowed for move_speed, where just negative values are refused, unlike attack_speed,
// which must be above 0. The document remains a Warrior: the rule does not depend on the kind.
TEST(UnitDataLoaderTest, TurretMayStandStill) {
    json doc = MinimalWarrior();
    doc["move_speed"] = 0;
    EXPECT_FALSE(Parse(doc).error);
}

// GoogleTest builds a new fixture object for each test, so every test starts with its own folder
// object and a registry that has loaded nothing.
class UnitDataRegistryTest : public ::testing::Test {
protected:
    // The file name is given apart from the document, so a test can make the two disagree.
    void Write(const std::string& name, const json& doc) { lanebound_test::WriteFileBytes(dir_.path() / name, doc.dump(2)); }
    // A valid definition under another class name; all other fields stay those of the minimal
    // Warrior.
    static json Kind(const std::string& unit_class) {
        json doc = MinimalWarrior();
        doc["unit_class"] = unit_class;
        return doc;
    }
    lanebound_test::TempDir dir_;
    UnitDataRegistry registry_;
};

// Also shows that a kind's name may contain a space and that lookup is case-sensitive, with
// nullptr for a kind that was not loaded.
TEST_F(UnitDataRegistryTest, LoadsEveryJsonFileKeyedByUnitClass) {
    Write("Warrior.json", Kind("Warrior"));
    Write("Dark Knight.json", Kind("Dark Knight"));
    // This text is not JSON and would fail to parse, so a successful load shows that the file was
    // passed over.
    lanebound_test::WriteFileBytes(dir_.path() / "notes.txt", "not a definition");

    const auto error = registry_.LoadDirectory(dir_.path());
    ASSERT_FALSE(error) << error->Line();
    EXPECT_EQ(registry_.size(), 2u);
    ASSERT_NE(registry_.FindUnitData("Dark Knight"), nullptr);
    EXPECT_EQ(registry_.FindUnitData("Dark Knight")->unit_class, "Dark Knight");
    EXPECT_EQ(registry_.FindUnitData("dark knight"), nullptr);
    EXPECT_EQ(registry_.FindUnitData("Ogre"), nullptr);
}

// Loading is all or nothing: Archer.json is valid, but must not remain in the registry once
// Warrior.json has failed.
TEST_F(UnitDataRegistryTest, OneBadFileLeavesTheRegistryEmptyAndIsNamed) {
    Write("Archer.json", Kind("Archer"));
    json bad = Kind("Warrior");
    bad["move_speed"] = -1;
    Write("Warrior.json", bad);

    const auto error = registry_.LoadDirectory(dir_.path());
    ASSERT_TRUE(error);
    // The error carries the path with its folder, not just the file name.
    EXPECT_EQ(error->file, (dir_.path() / "Warrior.json").string());
    EXPECT_EQ(error->field, "move_speed");
    EXPECT_TRUE(registry_.empty());
    EXPECT_EQ(registry_.FindUnitData("Archer"), nullptr);
}

// A failed load does not fall back to the earlier content. Warrior.json is still valid on disk,
// yet its entry is gone, so after an error the registry must be treated as empty.
TEST_F(UnitDataRegistryTest, FailedReloadDropsWhatAnEarlierLoadHeld) {
    Write("Warrior.json", Kind("Warrior"));
    // LoadDirectory returns an error or nothing, so false here means that the load succeeded.
    ASSERT_FALSE(registry_.LoadDirectory(dir_.path()));
    ASSERT_NE(registry_.FindUnitData("Warrior"), nullptr);

    lanebound_test::WriteFileBytes(dir_.path() / "Archer.json", "{");
    const auto error = registry_.LoadDirectory(dir_.path());
    ASSERT_TRUE(error);
    EXPECT_NE(error->file.find("Archer.json"), std::string::npos);
    EXPECT_EQ(registry_.FindUnitData("Warrior"), nullptr);
}

// The document is a valid Warrior by itself. The registry takes the expected kind from the file
// name without its extension, so the error falls on unit_class and quotes "Warior".
TEST_F(UnitDataRegistryTest, FileNameMustBeTheKind) {
    Write("Warior.json", Kind("Warrior"));
    const auto error = registry_.LoadDirectory(dir_.path());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->field, "unit_class");
    EXPECT_NE(error->reason.find("\"Warior\""), std::string::npos) << error->reason;
}

// The two failures have different reasons: a folder that exists but holds no definitions, and one
// that cannot be listed at all. Neither counts as a successful load of zero kinds.
TEST_F(UnitDataRegistryTest, EmptyOrMissingFolderIsAnError) {
    auto error = registry_.LoadDirectory(dir_.path());
    ASSERT_TRUE(error);
    EXPECT_NE(error->reason.find("no unit definitions"), std::string::npos);

    error = registry_.LoadDirectory(dir_.path() / "absent");
    ASSERT_TRUE(error);
    EXPECT_NE(error->Line().find("absent"), std::string::npos);
    EXPECT_NE(error->reason.find("cannot list"), std::string::npos);
}

}  // namespace
}  // namespace game
