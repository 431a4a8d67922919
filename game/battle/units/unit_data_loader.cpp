#include "game/battle/units/unit_data_loader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/battle/units/shipped_unit_files.h"

namespace game {

namespace {

using nlohmann::json;

// Fills the field slot of an error that concerns the whole file or folder, so the line keeps its
// three parts.
constexpr std::string_view kDocument = "(document)";

// The first problem found in a file; readers return it instead of throwing: nothing unwinds
// through the loader (the browser build has no exceptions at all).
struct FieldError {
    // The full path from the document's root, such as Perks[1].PerkChance; each reader receives it
    // ready-made and reports it as it stands.
    std::string field;
    std::string reason;
};
using Check = std::optional<FieldError>;

// Names the JSON type actually found, for the "got ..." half of a type error. An explicit null
// ends up here too: it is not the same as leaving a field out, so even an optional field set to
// null is refused.
std::string Describe(const json& v) {
    if (v.is_number_integer() || v.is_number_unsigned()) return "an integer";
    if (v.is_number_float()) return "a fractional number";
    if (v.is_string()) return "a string";
    if (v.is_boolean()) return "true/false";
    if (v.is_array()) return "an array";
    if (v.is_object()) return "an object";
    return "null";
}

// Stream formatting drops trailing zeros, so a bound of 3 prints as "3", where std::to_string
// would give "3.000000".
std::string Number(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

constexpr double kInf = std::numeric_limits<double>::infinity();

// Bounds a number may have; `min_open` excludes the minimum itself.
struct Range {
    // The defaults accept every finite number, which is what a rule without a range gets.
    double min = -kInf;
    double max = kInf;
    bool min_open = false;

    // Words the bound for the error line, leaving out an infinite maximum. Range{0, 3, true} gives
    // "must be in (0, 3]", Range{0, kInf, true} gives "must be greater than 0", and Range{0} gives
    // "must not be negative".
    std::string Text() const {
        if (max == kInf) {
            if (min_open) return "must be greater than " + Number(min);
            return min == 0 ? "must not be negative" : "must be " + Number(min) + " or more";
        }
        return std::string("must be in ") + (min_open ? "(" : "[") + Number(min) + ", " + Number(max) + "]";
    }
    bool Holds(double v) const { return (min_open ? v > min : v >= min) && v <= max; }
};

// Like the other scalar readers, writes out only after every check has passed, so a refused value
// leaves the record's initial value in place.
Check ReadFloat(const json& v, const std::string& field, const Range& r, float& out) {
    if (!v.is_number()) return FieldError{field, "expected a number, got " + Describe(v)};
    const double d = v.get<double>();
    // The bounds are checked on the float the game will hold, not on the double in the file: a
    // tiny positive health such as 1e-50 passes "greater than 0" as a double but is 0 as a float.
    const float f = static_cast<float>(d);
    // Catches numbers that are finite as a double but not as a float, such as 1e39. It has to come
    // before the range test, because an infinite value would satisfy a range whose maximum is
    // kInf.
    if (!std::isfinite(f)) return FieldError{field, "number out of range, got " + v.dump()};
    if (!r.Holds(f)) return FieldError{field, r.Text() + ", got " + v.dump()};
    out = f;
    return std::nullopt;
}

// Accepts only numbers written as integers: 2.0 is parsed as a float and refused, even though its
// value is whole.
Check ReadInt(const json& v, const std::string& field, const Range& r, int32_t& out) {
    if (!v.is_number_integer() && !v.is_number_unsigned()) {
        return FieldError{field, "expected an integer, got " + Describe(v)};
    }
    // The parser stores non-negative literals as unsigned and negative ones as signed, so each is
    // compared in its own type. Reading 18446744073709551615 as int64_t would give -1, which would
    // seem to fit. The test must precede the narrowing cast below, which would otherwise silently
    // change a value such as 3000000000.
    const bool fits = v.is_number_unsigned()
                          ? v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                          : v.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                v.get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (!fits) return FieldError{field, "integer out of range, got " + v.dump()};
    const auto i = static_cast<int32_t>(v.get<int64_t>());
    if (!r.Holds(i)) return FieldError{field, r.Text() + ", got " + v.dump()};
    out = i;
    return std::nullopt;
}

Check ReadBool(const json& v, const std::string& field, bool& out) {
    if (!v.is_boolean()) return FieldError{field, "expected true or false, got " + Describe(v)};
    out = v.get<bool>();
    return std::nullopt;
}

Check ReadString(const json& v, const std::string& field, bool allow_empty, std::string& out) {
    if (!v.is_string()) return FieldError{field, "expected a string, got " + Describe(v)};
    // Borrows the stored string by reference, so the emptiness test makes no copy.
    if (!allow_empty && v.get_ref<const std::string&>().empty()) return FieldError{field, "must not be empty"};
    out = v.get<std::string>();
    return std::nullopt;
}

// Requires exactly four components, each in [0, 1]. A bad one is named by its index, so a blue of
// 1.5 in dp_color1 is reported as dp_color1[2].
Check ReadColor(const json& v, const std::string& field, engine::Color& out) {
    if (!v.is_array()) return FieldError{field, "expected [r, g, b, a], got " + Describe(v)};
    if (v.size() != 4) {
        return FieldError{field, "expected 4 components [r, g, b, a], got " + std::to_string(v.size())};
    }
    // Components gather here first, so a failure on a later one does not leave the colour half
    // replaced.
    std::array<float, 4> c{};
    for (std::size_t i = 0; i < 4; ++i) {
        if (Check e = ReadFloat(v[i], field + "[" + std::to_string(i) + "]", Range{0, 1}, c[i])) return e;
    }
    out = {c[0], c[1], c[2], c[3]};
    return std::nullopt;
}

// One field of an object: its name, whether a file must give it, and how to read it. Optional
// fields left out keep the initial value the record has when it is created.
template <typename Record>
struct FieldRule {
    std::string_view name;
    bool required;
    // Type-erased so that numbers, strings, colours and nested lists can share one table. The
    // arguments are the field's JSON value, its full path for messages, and the record to fill.
    std::function<Check(const json&, const std::string&, Record&)> read;
};

// Checks one JSON object against its rule table and fills the record. Used for the document
// itself, with an empty path, and for each perk, with a path such as Perks[1]. The first problem
// ends the read and may leave out partly filled, so a caller must discard the record on error.
template <typename Record>
Check ReadObject(const json& obj, const std::string& path, const std::vector<FieldRule<Record>>& rules, Record& out) {
    auto field_path = [&](std::string_view name) {
        // A field named "" must still show in the message, or the line names no field at all.
        const std::string shown = name.empty() ? std::string("\"\"") : std::string(name);
        return path.empty() ? shown : path + "." + shown;
    };
    if (!obj.is_object()) {
        return FieldError{path.empty() ? std::string(kDocument) : path, "expected an object, got " + Describe(obj)};
    }
    // Unknown names first: a misspelt optional field would otherwise pass as "left out".
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        // Every key in the file needs a rule, so a new field must be added to its table before any
        // content file may use it.
        const bool known = std::any_of(rules.begin(), rules.end(), [&](const auto& s) { return s.name == it.key(); });
        if (!known) return FieldError{field_path(it.key()), "unknown field"};
    }
    // Rules run in table order, not file order, so the table decides which of several bad fields
    // is reported first.
    for (const auto& rule : rules) {
        const auto it = obj.find(rule.name);
        if (it == obj.end()) {
            if (rule.required) return FieldError{field_path(rule.name), "required field is missing"};
            // Skipping the reader is what preserves the initial value of an optional field.
            continue;
        }
        if (Check e = rule.read(*it, field_path(rule.name), out)) return e;
    }
    return std::nullopt;
}

// The factories from here on bind a member pointer to the reader for its type. The member and its
// limits are captured by value, because the rule outlives the factory call.
template <typename Record>
FieldRule<Record> Float(std::string_view name, bool required, float Record::*member, Range r = {}) {
    return {name, required,
            [member, r](const json& v, const std::string& f, Record& d) { return ReadFloat(v, f, r, d.*member); }};
}

template <typename Record>
FieldRule<Record> Int(std::string_view name, bool required, int32_t Record::*member, Range r = {}) {
    return {name, required,
            [member, r](const json& v, const std::string& f, Record& d) { return ReadInt(v, f, r, d.*member); }};
}

FieldRule<UnitData> Bool(std::string_view name, bool required, bool UnitData::*member) {
    return {name, required,
            [member](const json& v, const std::string& f, UnitData& d) { return ReadBool(v, f, d.*member); }};
}

template <typename Record>
FieldRule<Record> String(std::string_view name, bool required, bool allow_empty, std::string Record::*member) {
    return {name, required, [member, allow_empty](const json& v, const std::string& f, Record& d) {
                return ReadString(v, f, allow_empty, d.*member);
            }};
}

// Takes no required flag: a colour rule always demands its field.
FieldRule<UnitData> Colour(std::string_view name, engine::Color UnitData::*member) {
    return {name, true,
            [member](const json& v, const std::string& f, UnitData& d) { return ReadColor(v, f, d.*member); }};
}

// All four entries are required although Perks has initial values, so a perk must spell out even
// the numbers its code ignores. PerkValue has no range and may be negative.
const std::vector<FieldRule<Perks>>& PerkRules() {
    // Built once on first use and then shared; callers hold only a reference.
    static const std::vector<FieldRule<Perks>> rules = {
        String<Perks>("PerkName", true, false, &Perks::PerkName),
        Float<Perks>("PerkChance", true, &Perks::PerkChance, Range{0, 100}),
        Float<Perks>("PerkDuration", true, &Perks::PerkDuration, Range{0}),
        Float<Perks>("PerkValue", true, &Perks::PerkValue),
    };
    return rules;
}

// Every perk runs on every blow; the richest shipped kind has five. A list far longer is a
// slip of a tool or a paste, and would make each fight crawl.
constexpr std::size_t kMaxPerks = 16;

Check ReadPerkList(const json& v, const std::string& field, UnitData& d) {
    if (!v.is_array()) return FieldError{field, "expected an array of perks, got " + Describe(v)};
    if (v.size() > kMaxPerks) {
        return FieldError{field, "at most " + std::to_string(kMaxPerks) + " perks, got " + std::to_string(v.size())};
    }
    d.Perks.clear();
    for (std::size_t i = 0; i < v.size(); ++i) {
        Perks perk;
        if (Check e = ReadObject(v[i], field + "[" + std::to_string(i) + "]", PerkRules(), perk)) return e;
        perk.code = PerkOf(perk.PerkName);
        d.Perks.push_back(std::move(perk));
    }
    return std::nullopt;
}

constexpr bool kRequired = true;
constexpr bool kOptional = false;

// Required: everything that decides how a kind plays or is recognised. Optional: the flags and
// tuning values whose initial values are the usual choice, and the sounds a kind may lack.
const std::vector<FieldRule<UnitData>>& UnitRules() {
    static const std::vector<FieldRule<UnitData>> rules = {
        String<UnitData>("unit_class", kRequired, false, &UnitData::unit_class),
        Int<UnitData>("death_particles_size", kOptional, &UnitData::death_particles_size, Range{0}),
        Bool("isMelee", kRequired, &UnitData::isMelee),
        Bool("canBePushed", kOptional, &UnitData::canBePushed),
        Bool("shakeHits", kOptional, &UnitData::shakeHits),
        Bool("shakeShoot", kOptional, &UnitData::shakeShoot),
        Bool("canBleed", kOptional, &UnitData::canBleed),
        Bool("canBePoisoned", kOptional, &UnitData::canBePoisoned),
        Bool("canBeInfected", kOptional, &UnitData::canBeInfected),
        Bool("canAlwaysMove", kOptional, &UnitData::canAlwaysMove),
        Bool("canSwapLanes", kOptional, &UnitData::canSwapLanes),
        String<UnitData>("shell_prefab", kOptional, true, &UnitData::shell_prefab),
        String<UnitData>("hit_sfx", kRequired, false, &UnitData::hit_sfx),
        Float<UnitData>("hit_sfx_volume", kOptional, &UnitData::hit_sfx_volume, Range{0, 1}),
        Float<UnitData>("hit_sfx_pitch", kOptional, &UnitData::hit_sfx_pitch, Range{0, 3, true}),
        String<UnitData>("spawn_sfx", kOptional, true, &UnitData::spawn_sfx),
        Float<UnitData>("spawn_sfx_volume", kOptional, &UnitData::spawn_sfx_volume, Range{0, 1}),
        Float<UnitData>("spawn_sfx_pitch", kOptional, &UnitData::spawn_sfx_pitch, Range{0, 3, true}),
        // A unit with no health would die on its first tick.
        Float<UnitData>("health", kRequired, &UnitData::health, Range{0, kInf, true}),
        Float<UnitData>("damage", kRequired, &UnitData::damage, Range{0}),
        Float<UnitData>("move_speed", kRequired, &UnitData::move_speed, Range{0}),
        // The interval between attack starts: 0 would restart the attack on every frame.
        Float<UnitData>("attack_speed", kRequired, &UnitData::attack_speed, Range{0, kInf, true}),
        Float<UnitData>("slow_strength", kOptional, &UnitData::slow_strength, Range{0, 1}),
        Int<UnitData>("slow_frames", kOptional, &UnitData::slow_frames, Range{0}),
        Float<UnitData>("punch_strength", kOptional, &UnitData::punch_strength, Range{0}),
        Int<UnitData>("punch_chance", kOptional, &UnitData::punch_chance, Range{0, 100}),
        Colour("dp_color1", &UnitData::dp_color1),
        Colour("dp_color2", &UnitData::dp_color2),
        Colour("dp_color3", &UnitData::dp_color3),
        {"Perks", kRequired, ReadPerkList},
    };
    return rules;
}

// Ranged kinds whose attack does not fire a projectile (it raises undead instead).
constexpr std::array<std::string_view, 1> kRangedWithoutShell = {"Necromancer"};

// A first reading of the text, event by event, before the document is built: it tracks where
// the parser is, so that a syntax error can name the field it happened in, and catches a
// repeated name (which the parser would otherwise quietly resolve to the last value). The
// parser hands it the error instead of throwing one.
class KeyTracker : public nlohmann::json_sax<json> {
public:
    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(false); }
    bool start_array(std::size_t) override { return Open(true); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& name) override {
        if (!frames_.empty()) {
            Frame& top = frames_.back();
            top.key = name;
            top.has_key = true;
            if (!top.keys.insert(top.key).second && !duplicate_) duplicate_ = Path();
        }
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        syntax_error_ = ParserReason(e.what());
        return false;
    }

    // Where the parser was last: the innermost field or element it had reached.
    std::string Path() const {
        // Joins the open frames from the outside in. With an object at key Perks, an array at
        // index 0 and an object at key PerkName, the result is Perks[0].PerkName. An array with no
        // element yet, or an object with no key yet, adds nothing.
        std::string path;
        for (const Frame& f : frames_) {
            if (f.array) {
                if (f.index >= 0) {
                    // Appended piecewise: g++ 12 at -O3 warns falsely on "[" + to_string(i).
                    path += '[';
                    path += std::to_string(f.index);
                    path += ']';
                }
            } else if (f.has_key) {
                if (!path.empty()) path += ".";
                path += f.key.empty() ? std::string("\"\"") : f.key;
            }
        }
        return path.empty() ? std::string(kDocument) : path;
    }

    const std::optional<std::string>& duplicate() const { return duplicate_; }
    const std::optional<std::string>& syntax_error() const { return syntax_error_; }

private:
    // One open object or array. An array uses only index; an object uses keys, key and has_key.
    struct Frame {
        bool array;
        int index;
        std::set<std::string> keys;
        std::string key;
        bool has_key;  // a field named "" is still a field
    };

    bool Value() {
        CountElement();
        return true;
    }
    bool Open(bool array) {
        CountElement();
        frames_.push_back({array, -1, {}, {}, false});
        return true;
    }
    bool Close() {
        if (!frames_.empty()) frames_.pop_back();
        return true;
    }
    void CountElement() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    }

    // nlohmann's messages start with "[json.exception.parse_error.101] "; the player-facing
    // line keeps only the part after it.
    static std::string ParserReason(std::string what) {
        if (const auto close = what.find("] "); !what.empty() && what.front() == '[' && close != std::string::npos) {
            what.erase(0, close + 2);
        }
        return what;
    }

    std::vector<Frame> frames_;
    std::optional<std::string> duplicate_;
    std::optional<std::string> syntax_error_;
};

// Field names from a file can hold escaped line breaks, which the parser turns into real ones.
// Each becomes a space, so one problem stays one line.
std::string OneLine(std::string s) {
    std::replace_if(s.begin(), s.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return s;
}

// A result holds either data or an error. Every failure of ParseUnitData goes through here, which
// lets LoadDirectory test the error and then use the data without a second check.
UnitDataParseResult Fail(std::string_view file, std::string field, std::string reason) {
    return {std::nullopt, UnitDataLoadError{std::string(file), std::move(field), std::move(reason)}};
}

}  // namespace

// Gives, for example, "Archer.json: health: must be greater than 0, got 0" for a file labelled
// Archer.json.
std::string UnitDataLoadError::Line() const { return OneLine(file + ": " + field + ": " + reason); }

UnitDataParseResult ParseUnitData(std::string_view json_text, std::string_view file, std::string_view kind) {
    KeyTracker tracker;
    if (!json::sax_parse(json_text.begin(), json_text.end(), &tracker)) {
        return Fail(file, tracker.Path(), "bad JSON: " + tracker.syntax_error().value_or("not a JSON document"));
    }
    if (tracker.duplicate()) return Fail(file, *tracker.duplicate(), "field given twice");
    // The text is known to be good JSON now; a discarded document could only mean the two
    // readings disagree, and is still one line rather than a crash.
    const json doc = json::parse(json_text.begin(), json_text.end(), nullptr, false);
    if (doc.is_discarded()) return Fail(file, std::string(kDocument), "bad JSON");

    UnitData data;
    if (Check e = ReadObject(doc, "", UnitRules(), data)) return Fail(file, e->field, e->reason);
    if (data.unit_class != kind) {
        return Fail(file, "unit_class",
                    "\"" + data.unit_class + "\" does not match the file's kind \"" + std::string(kind) + "\"");
    }
    const bool fires = std::find(kRangedWithoutShell.begin(), kRangedWithoutShell.end(), data.unit_class) ==
                       kRangedWithoutShell.end();
    if (!data.isMelee && fires && data.shell_prefab.empty()) {
        return Fail(file, "shell_prefab", "a ranged kind (isMelee false) needs a projectile template");
    }
    return {std::move(data), std::nullopt};
}

std::optional<UnitDataLoadError> UnitDataRegistry::LoadFiles(std::span<const UnitDataFile> files,
                                                             std::string_view set_label) {
    units_.clear();
    if (files.empty()) {
        return UnitDataLoadError{std::string(set_label), std::string(kDocument), "no unit definitions (*.json) found"};
    }
    std::vector<const UnitDataFile*> ordered;
    ordered.reserve(files.size());
    for (const UnitDataFile& f : files) ordered.push_back(&f);
    std::sort(ordered.begin(), ordered.end(), [](const auto* a, const auto* b) { return a->path < b->path; });

    std::map<std::string, UnitData, std::less<>> loaded;
    for (const UnitDataFile* f : ordered) {
        UnitDataParseResult result = ParseUnitData(f->text, f->path, KindOfFile(f->path));
        if (result.error) return result.error;
        std::string key = result.data->unit_class;
        loaded.emplace(std::move(key), std::move(*result.data));
    }
    units_ = std::move(loaded);
    return std::nullopt;
}

std::optional<UnitDataLoadError> UnitDataRegistry::LoadShipped() {
    return LoadFiles(ShippedUnitDataFiles(), kShippedUnitsFolder);
}

std::string_view KindOfFile(std::string_view path) {
    if (const auto slash = path.find_last_of('/'); slash != std::string_view::npos) path.remove_prefix(slash + 1);
    if (const auto dot = path.rfind('.'); dot != std::string_view::npos && dot > 0) path = path.substr(0, dot);
    return path;
}

// Returns null for an unknown class. The pointer refers to the registry's own record and stays
// valid only until the next LoadDirectory.
const UnitData* UnitDataRegistry::FindUnitData(std::string_view unit_class) const {
    const auto it = units_.find(unit_class);
    return it == units_.end() ? nullptr : &it->second;
}

// The names come in sorted order, as views of the registry's keys, so a caller that keeps them
// across a reload must copy them.
std::vector<std::string_view> UnitDataRegistry::UnitClasses() const {
    std::vector<std::string_view> classes;
    classes.reserve(units_.size());
    for (const auto& [name, data] : units_) classes.push_back(name);
    return classes;
}

// One shared registry, created on the first call. It starts empty: lookups return null until
// LoadDirectory has succeeded on it.
UnitDataRegistry& UnitDataRegistry::Shipped() {
    static UnitDataRegistry registry;
    return registry;
}

}  // namespace game
