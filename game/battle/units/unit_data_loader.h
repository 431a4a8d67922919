#pragma once
// Reads the unit definitions shipped in content/units/: one JSON file per unit kind, named after
// its unit class code ("Dark Knight.json" holds "Dark Knight"), with the field names of UnitData.
// The files are built into the program (shipped_unit_files.h), so no build reads the source tree
// at run time. Every file is checked when the game starts. A bad file stops start-up with one line naming the
// file, the field and the reason, because a definition that loads half-right (a misspelt field
// quietly keeping its initial value) is a balance bug nobody sees until a player does.
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/battle/units/unit_data.h"

namespace game {

struct UnitDataLoadError {
    std::string file;    // as the loader was given it
    std::string field;   // "move_speed", "Perks[1].PerkChance", "dp_color2[3]"; "(document)" for the whole file
    std::string reason;

    // "<file>: <field>: <reason>", always a single line.
    std::string Line() const;
};

// The result of reading one definition: either `data` or `error`.
struct UnitDataParseResult {
    std::optional<UnitData> data;
    std::optional<UnitDataLoadError> error;
};

// One definition's text and the path it is named by in messages ("content/units/Archer.json").
struct UnitDataFile {
    std::string_view path;
    std::string_view text;
};

// The kind a file stands for: its name without folders and extension.
std::string_view KindOfFile(std::string_view path);

// Parses one definition. `file` names the file in messages; `kind` is the unit class the file
// stands for (its name without ".json"), which its "unit_class" must equal exactly. Never throws.
UnitDataParseResult ParseUnitData(std::string_view json_text, std::string_view file, std::string_view kind);

// Every loaded definition, keyed by unit class code.
class UnitDataRegistry {
public:
    // Replaces the contents with `files`, read in path order so the reported error is the same
    // on every machine; `set_label` names the whole set when it is empty. On any error the
    // registry is left empty: a battle must never run with some kinds missing. Never throws.
    [[nodiscard]] std::optional<UnitDataLoadError> LoadFiles(std::span<const UnitDataFile> files,
                                                             std::string_view set_label);
    // The definitions built into the program.
    [[nodiscard]] std::optional<UnitDataLoadError> LoadShipped();
    // Every "*.json" file of the folder `dir`, as LoadFiles (unit_data_directory.cpp: the
    // desktop and the tests only; the browser build has no file system).
    [[nodiscard]] std::optional<UnitDataLoadError> LoadDirectory(const std::string& dir);

    // The definition of `unit_class` (exact, case-sensitive), or nullptr.
    const UnitData* FindUnitData(std::string_view unit_class) const;

    std::size_t size() const { return units_.size(); }
    bool empty() const { return units_.empty(); }
    // Every unit class held, in code order.
    std::vector<std::string_view> UnitClasses() const;

    // The process's own definitions: main loads them once at start-up, before any scene is
    // built, and everything that creates units reads them from here.
    static UnitDataRegistry& Shipped();

private:
    std::map<std::string, UnitData, std::less<>> units_;
};

}  // namespace game
