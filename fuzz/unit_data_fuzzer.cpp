// libFuzzer target for the unit-definition loader. Any text must give either a definition that
// keeps every promise the loader makes to the battle code (a live unit, an attack interval above
// zero, colours and chances in range, a bounded perk list, the kind it was asked for) or one line
// naming the file, the field and the reason. A definition that loads then joins the shipped set
// in place of its kind, and the start-up check of the whole content either passes, and then every
// projectile, sound and perk it names exists, or stops with one line naming this file. Never a
// crash, an exception, a sanitizer report or a hang.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <span>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/sound/sound_library.h"
#include "content/units/projectile_templates.h"
#include "content/units/unit_content_check.h"
#include "game/battle/units/perk_codes.h"
#include "game/battle/units/shipped_unit_files.h"
#include "game/battle/units/unit_data_loader.h"

namespace {

constexpr std::string_view kFile = "fuzz.json";

[[noreturn]] void Fault(const char* what, const std::string& detail = {}) {
    std::fprintf(stderr, "unit_data_fuzzer: %s %s\n", what, detail.c_str());
    std::abort();
}

// The kind the file is checked against: its own "unit_class" when it names one, so inputs that
// grow from a shipped definition get past the kind check and exercise the fields after it.
std::string KindOf(std::string_view text) {
    const auto doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (doc.is_object()) {
        const auto it = doc.find("unit_class");
        if (it != doc.end() && it->is_string()) return it->get<std::string>();
    }
    return "Warrior";
}

bool InUnit(float v) { return v >= 0 && v <= 1; }
bool Finite(float v) { return std::isfinite(v); }

void CheckDefinition(const game::UnitData& d, const std::string& kind) {
    if (d.unit_class != kind) Fault("loaded under another kind:", d.unit_class);
    if (d.hit_sfx.empty()) Fault("loaded without a hit sound");
    if (!Finite(d.health) || d.health <= 0) Fault("loaded a unit without health");
    if (!Finite(d.attack_speed) || d.attack_speed <= 0) Fault("loaded an attack interval of zero");
    if (!Finite(d.damage) || d.damage < 0) Fault("loaded negative damage");
    if (!Finite(d.move_speed) || d.move_speed < 0) Fault("loaded a negative speed");
    if (!(d.hit_sfx_pitch > 0 && d.hit_sfx_pitch <= 3) || !(d.spawn_sfx_pitch > 0 && d.spawn_sfx_pitch <= 3)) {
        Fault("loaded a pitch out of range");
    }
    if (!InUnit(d.hit_sfx_volume) || !InUnit(d.spawn_sfx_volume) || !InUnit(d.slow_strength)) {
        Fault("loaded a volume or slow strength out of range");
    }
    if (d.punch_chance < 0 || d.punch_chance > 100 || d.slow_frames < 0 || d.death_particles_size < 0) {
        Fault("loaded a count out of range");
    }
    if (!Finite(d.punch_strength) || d.punch_strength < 0) Fault("loaded a negative punch");
    for (const engine::Color* c : {&d.dp_color1, &d.dp_color2, &d.dp_color3}) {
        if (!InUnit(c->r) || !InUnit(c->g) || !InUnit(c->b) || !InUnit(c->a)) Fault("loaded a colour out of range");
    }
    if (d.Perks.size() > 16) Fault("loaded more perks than a definition may hold");
    for (const game::Perks& p : d.Perks) {
        if (p.PerkName.empty()) Fault("loaded a perk without a name");
        if (!(p.PerkChance >= 0 && p.PerkChance <= 100)) Fault("loaded a perk chance out of range");
        if (!Finite(p.PerkDuration) || p.PerkDuration < 0) Fault("loaded a negative perk duration");
        if (!Finite(p.PerkValue)) Fault("loaded a perk value that is not a number");
    }
}

bool Named(std::span<const std::string_view> names, std::string_view name) {
    for (std::string_view n : names)
        if (n == name) return true;
    return false;
}

void CheckWhole(std::string_view text, const game::UnitData& d) {
    const std::string path = std::string(game::kShippedUnitsFolder) + "/" + d.unit_class + ".json";
    std::vector<game::UnitDataFile> files;
    for (const game::UnitDataFile& f : game::ShippedUnitDataFiles())
        if (f.path != path) files.push_back(f);
    files.push_back({path, text});
    game::UnitDataRegistry registry;
    if (const auto error = registry.LoadFiles(files, game::kShippedUnitsFolder)) {
        // Only a kind whose name is not a plain file name can fail here (its path names another kind).
        if (error->file != path) Fault("the shipped set failed beside the input:", error->Line());
        return;
    }
    if (const auto gap = content::CheckUnitContent(registry)) {
        const std::string line = gap->Line();
        if (line.find('\n') != std::string::npos) Fault("content gap is not one line:", line);
        if (gap->file != path) Fault("content gap outside the input:", line);
        return;
    }
    if (!d.shell_prefab.empty() && !Named(content::ProjectileNames(), d.shell_prefab))
        Fault("whole content passed an unknown projectile:", d.shell_prefab);
    for (const std::string* sound : {&d.hit_sfx, &d.spawn_sfx})
        if (!sound->empty() && !content::SoundLibrary::Knows(*sound)) Fault("whole content passed an unknown sound:", *sound);
    for (const game::Perks& p : d.Perks)
        if (!game::IsKnownPerkCode(p.PerkName)) Fault("whole content passed an unknown perk:", p.PerkName);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string kind = KindOf(text);
    // ParseUnitData promises never to throw; an escaping exception ends the run as a crash.
    const game::UnitDataParseResult result = game::ParseUnitData(text, kFile, kind);
    if (result.data.has_value() == result.error.has_value()) Fault("not exactly one of definition and error");
    if (result.error) {
        const std::string line = result.error->Line();
        if (line.find('\n') != std::string::npos || line.find('\r') != std::string::npos) Fault("error is not one line:", line);
        if (!line.starts_with(std::string(kFile) + ": ")) Fault("error does not name the file:", line);
        if (result.error->field.empty() || result.error->reason.empty()) Fault("error lacks field or reason:", line);
        return 0;
    }
    CheckDefinition(*result.data, kind);
    CheckWhole(text, *result.data);
    return 0;
}
