/*
 * Holds the names scattered over the game's tables against the loaded definitions and reports the
 * first one that leads nowhere. The tables are gathered into one list of unit classes, each with
 * the places that name it, and every entry must have a definition. Only then is each definition
 * searched for projectile, sound and perk names that nothing answers to. Loading has to come
 * first, because the check reads what the load left in the registry.
 */
#include "content/units/unit_content_check.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "content/scenes/battle_unit_kinds.h"
#include "content/scenes/guild_scene.h"
#include "content/sound/sound_library.h"
#include "content/units/projectile_templates.h"
#include "game/battle/enemies/bonus_lists.h"
#include "game/battle/enemies/enemy_rosters.h"
#include "game/battle/units/perk_codes.h"

namespace content {

namespace {

// A unit class and every place that names it, in the order the places were met.
struct NamedKind {
    std::string unit_class;
    std::vector<std::string> places;
};

constexpr std::array<std::string_view, 5> kMapNames{"the forest", "the snow", "the desert", "the dark forest",
                                                    "the Arena"};

// Records that `place` names `unit_class`, keeping both in the order first met. A repeated place
// is dropped, so an army whose ranged and melee kinds are the same class is listed once.
void Name(std::vector<NamedKind>& kinds, std::string_view unit_class, std::string place) {
    auto it = std::find_if(kinds.begin(), kinds.end(), [&](const NamedKind& k) { return k.unit_class == unit_class; });
    // insert may move the vector's storage, so `it` is taken from its result and points at the new
    // entry.
    if (it == kinds.end()) it = kinds.insert(kinds.end(), NamedKind{std::string(unit_class), {}});
    if (std::find(it->places.begin(), it->places.end(), place) == it->places.end()) it->places.push_back(std::move(place));
}

std::vector<NamedKind> KindsTheGameCreates() {
    std::vector<NamedKind> kinds;
    for (std::string_view kind : kPlayerKinds) Name(kinds, kind, "the battle cards");
    for (std::string_view kind : GuildUnitClasses()) Name(kinds, kind, "the guild");
    for (const SpawnedKind& kind : kSpawnedKinds) Name(kinds, kind.unit_class, std::string(kind.role));
    for (const game::ArmyRoster& roster : game::kArmyRosters) {
        Name(kinds, roster.ranged, "the " + std::string(roster.army) + " army");
        Name(kinds, roster.melee, "the " + std::string(roster.army) + " army");
    }
    for (std::string_view kind : game::kStrongUnitClasses) Name(kinds, kind, "the strong enemies");
    // The map index also picks from kMapNames, so both tables must keep the same order, and a map
    // type added to the bonus lists needs a name there too.
    for (size_t map = 0; map < game::kBonusUnitsByMapType.size(); ++map)
        for (std::string_view kind : game::kBonusUnitsByMapType[map])
            Name(kinds, kind, "the bonus enemies of " + std::string(kMapNames[map]));
    return kinds;
}

std::string Joined(const std::vector<std::string>& places) {
    std::string text;
    // One place stands alone, two become "a and b", three become "a, b and c".
    for (size_t i = 0; i < places.size(); ++i) text += (i == 0 ? "" : i + 1 == places.size() ? " and " : ", ") + places[i];
    return text;
}

std::string Known(std::span<const std::string_view> names) {
    std::string text;
    for (std::string_view name : names) text += (text.empty() ? "" : ", ") + std::string(name);
    return text;
}

bool Contains(std::span<const std::string_view> names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The path only fills the message; no file is opened here.
std::string FileOf(std::string_view folder, std::string_view unit_class) {
    return std::string(folder) + "/" + std::string(unit_class) + ".json";
}

// The first name in one definition that nothing answers to.
std::optional<game::UnitDataLoadError> CheckNames(const game::UnitData& data, std::string_view folder) {
    const auto gap = [&](std::string field, std::string reason) {
        return game::UnitDataLoadError{FileOf(folder, data.unit_class), std::move(field), std::move(reason)};
    };
    // An empty name means the kind shoots nothing of its own, so it passes.
    if (!data.shell_prefab.empty() && !Contains(ProjectileNames(), data.shell_prefab))
        return gap("shell_prefab",
                   "no projectile named \"" + data.shell_prefab + "\" (there are " + Known(ProjectileNames()) + ")");
    // The pairs hold pointers, so the strings are not copied; an empty sound name passes as
    // silence.
    for (const auto& [field, sound] : {std::pair{"hit_sfx", &data.hit_sfx}, std::pair{"spawn_sfx", &data.spawn_sfx}})
        if (!sound->empty() && !SoundLibrary::Knows(*sound)) return gap(field, "no sound named \"" + *sound + "\"");
    for (size_t i = 0; i < data.Perks.size(); ++i) {
        const std::string& perk = data.Perks[i].PerkName;
        // The resolved code decides, while PerkName only fills the message. The index counts from
        // zero: a bad second perk is reported as Perks[1].PerkName.
        if (data.Perks[i].code == game::Perk::kUnknown)
            return gap("Perks[" + std::to_string(i) + "].PerkName",
                       "no perk named \"" + perk + "\" (there are " + Known(game::KnownPerkCodes()) + ")");
    }
    return std::nullopt;
}

}  // namespace

std::optional<game::UnitDataLoadError> CheckUnitContent(const game::UnitDataRegistry& registry,
                                                        std::string_view folder) {
    for (const NamedKind& kind : KindsTheGameCreates()) {
        if (!registry.FindUnitData(kind.unit_class))
            return game::UnitDataLoadError{FileOf(folder, kind.unit_class), "(document)",
                                           "missing: the unit class \"" + kind.unit_class + "\", named by " +
                                               Joined(kind.places) + ", has no definition"};
    }
    // This walks the registry rather than the gathered list, so definitions that no table names
    // are checked as well.
    for (std::string_view unit_class : registry.UnitClasses())
        if (auto gap = CheckNames(*registry.FindUnitData(unit_class), folder)) return gap;
    return std::nullopt;
}

std::optional<game::UnitDataLoadError> LoadShippedUnits() {
    game::UnitDataRegistry& shipped = game::UnitDataRegistry::Shipped();
    // A failed load returns its own error at once; checking after it could blame a missing
    // definition instead of the real cause.
    if (auto error = shipped.LoadShipped()) return error;
    return CheckUnitContent(shipped);
}

}  // namespace content
