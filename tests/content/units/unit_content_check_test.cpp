// The start-up check of the unit content as a whole: the shipped set with one gap planted at a
// time (a definition removed, a name misspelt) must stop with one line naming what is missing
// and where it was named; the shipped set itself passes.
#include "content/units/unit_content_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/battle/units/shipped_unit_files.h"

namespace content {
namespace {

using nlohmann::json;

// The shipped definitions as editable texts.
struct ContentSet {
    // The entry at one index in both vectors describes the same file, so both must keep the same
    // length and order. The strings are the set's own copies, so an edit never reaches the shipped
    // data.
    std::vector<std::string> paths, texts;

    ContentSet() {
        for (const game::UnitDataFile& f : game::ShippedUnitDataFiles()) {
            paths.emplace_back(f.path);
            texts.emplace_back(f.text);
        }
    }
    // The kind is read from the file's path, not from the JSON inside it, and the first match
    // wins.
    size_t IndexOf(std::string_view kind) const {
        for (size_t i = 0; i < paths.size(); ++i)
            if (game::KindOfFile(paths[i]) == kind) return i;
        // ADD_FAILURE marks the test as failed but does not leave the function, so a value still
        // has to be returned. The caller then works on the first entry of a test that has already
        // failed.
        ADD_FAILURE() << "no shipped " << kind;
        return 0;
    }
    void Remove(std::string_view kind) {
        // The index is looked up once, before either erase: after the first one the path is gone
        // and a second lookup would not find the kind. Erasing index 3 from both vectors moves old
        // entry 4 to 3 in each, so the pairs still match.
        const size_t i = IndexOf(kind);
        paths.erase(paths.begin() + static_cast<std::ptrdiff_t>(i));
        texts.erase(texts.begin() + static_cast<std::ptrdiff_t>(i));
    }
    void Edit(std::string_view kind, const std::function<void(json&)>& edit) {
        // This has to be a reference, because the edited document is written back through it into
        // the set.
        std::string& text = texts[IndexOf(kind)];
        json doc = json::parse(text);
        // The edit changes the parsed document in place. Assigning through a key that the object
        // lacks adds that key instead of failing, so a row must spell the field exactly as the
        // definition does.
        edit(doc);
        text = doc.dump();
    }
    // Runs the two stages in order, loading and then the check across the whole set, and returns
    // the first error. An empty result means that both stages passed.
    std::optional<game::UnitDataLoadError> Check() const {
        std::vector<game::UnitDataFile> files;
        for (size_t i = 0; i < paths.size(); ++i) files.push_back({paths[i], texts[i]});
        // A new registry for each call, so a definition loaded for another set cannot fill the
        // planted gap.
        game::UnitDataRegistry registry;
        if (auto error = registry.LoadFiles(files, game::kShippedUnitsFolder)) return error;
        return CheckUnitContent(registry);
    }
};

struct Gap {
    const char* name;
    std::function<void(ContentSet&)> plant;
    // Compared as a prefix, so a row may stop early: the Witch row ends inside the list of places
    // that name her.
    std::string line_starts;  // the whole line up to where the list of known names begins
};

const std::vector<Gap>& Gaps() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const std::vector<Gap> gaps = {
        {"no Warrior: both battles without allies", [](ContentSet& c) { c.Remove("Warrior"); },
         "content/units/Warrior.json: (document): missing: the unit class \"Warrior\", named by the battle cards and "
         "the guild, has no definition"},
        {"no Turret", [](ContentSet& c) { c.Remove("Turret"); },
         "content/units/Turret.json: (document): missing: the unit class \"Turret\", named by the Tinker's turret, "
         "has no definition"},
        {"no Zombie", [](ContentSet& c) { c.Remove("Zombie"); },
         "content/units/Zombie.json: (document): missing: the unit class \"Zombie\", named by infection kind 1, the "
         "bonus enemies of the forest and the bonus enemies of the Arena, has no definition"},
        {"no Undead", [](ContentSet& c) { c.Remove("Undead"); }, "content/units/Undead.json: (document): missing: "
                                                                 "the unit class \"Undead\", named by the Necromancer's summons"},
        {"no Spiderling", [](ContentSet& c) { c.Remove("Spiderling"); },
         "content/units/Spiderling.json: (document): missing: the unit class \"Spiderling\", named by infection kind 5"},
        {"no Goblin Melee", [](ContentSet& c) { c.Remove("Goblin Melee"); },
         "content/units/Goblin Melee.json: (document): missing: the unit class \"Goblin Melee\", named by the "
         "Goblins army"},
        {"no Yeti", [](ContentSet& c) { c.Remove("Yeti"); },
         "content/units/Yeti.json: (document): missing: the unit class \"Yeti\", named by the strong enemies"},
        {"no Witch", [](ContentSet& c) { c.Remove("Witch"); },
         "content/units/Witch.json: (document): missing: the unit class \"Witch\", named by the bonus enemies of the "
         "forest, the bonus enemies of the snow"},
        {"no Megumi: the guild sells a card that cannot fight", [](ContentSet& c) { c.Remove("Megumi"); },
         "content/units/Megumi.json: (document): missing: the unit class \"Megumi\", named by the battle cards and "
         "the guild, has no definition"},
        {"an arrow misspelt: archers never kill", [](ContentSet& c) { c.Edit("Archer", [](json& d) { d["shell_prefab"] = "Arow"; }); },
         "content/units/Archer.json: shell_prefab: no projectile named \"Arow\" (there are Arrow, "},
        {"a hit sound misspelt", [](ContentSet& c) { c.Edit("Knight", [](json& d) { d["hit_sfx"] = "hit_swrod"; }); },
         "content/units/Knight.json: hit_sfx: no sound named \"hit_swrod\""},
        {"a spawn sound misspelt", [](ContentSet& c) { c.Edit("Ogre", [](json& d) { d["spawn_sfx"] = "roar!"; }); },
         "content/units/Ogre.json: spawn_sfx: no sound named \"roar!\""},
        {"a perk misspelt", [](ContentSet& c) { c.Edit("Thief", [](json& d) { d["Perks"][1]["PerkName"] = "Evasoin"; }); },
         "content/units/Thief.json: Perks[1].PerkName: no perk named \"Evasoin\" (there are Critical Hit, "},
    };
    return gaps;
}

TEST(UnitContentCheckTest, TheShippedContentIsWhole) {
    const auto gap = ContentSet().Check();
    // The message after << is evaluated only when the expectation fails, so the empty optional is
    // not dereferenced on success.
    EXPECT_FALSE(gap.has_value()) << gap->Line();
}

TEST(UnitContentCheckTest, AGapStopsWithOneLineNamingWhatIsMissingAndWhereItWasNamed) {
    for (const Gap& g : Gaps()) {
        SCOPED_TRACE(g.name);
        // Each row plants its gap in a fresh full set, so rows do not affect each other and their
        // order does not matter.
        ContentSet content;
        g.plant(content);
        const auto gap = content.Check();
        // An ASSERT, because the lines below dereference the result. It ends the whole test, so
        // the rows after a failing one do not run.
        ASSERT_TRUE(gap.has_value());
        const std::string line = gap->Line();
        EXPECT_TRUE(line.starts_with(g.line_starts)) << line;
        // The prefix comparison says nothing about the rest of the text, so a line break further
        // on has to be looked for separately.
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    }
}

// Names that mean "none" are not gaps: a kind with no spawn sound, the necromancer that fires
// nothing of its own.
TEST(UnitContentCheckTest, EmptyNamesAreNotGaps) {
    ContentSet content;
    content.Edit("Ogre", [](json& d) { d["spawn_sfx"] = ""; });
    content.Edit("Necromancer", [](json& d) { d["shell_prefab"] = ""; });
    // One run covers both edits. It returns at most one error, so a failure shows the first name
    // that was refused.
    const auto gap = content.Check();
    EXPECT_FALSE(gap.has_value()) << gap->Line();
}

}  // namespace
}  // namespace content
