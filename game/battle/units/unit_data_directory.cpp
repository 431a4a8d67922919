// Loading unit definitions from a folder: for the tests' folders of made-up files and for a
// designer trying out edits. The game itself loads the definitions built into it.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "game/battle/units/unit_data_loader.h"

namespace game {

std::optional<UnitDataLoadError> UnitDataRegistry::LoadDirectory(const std::string& dir) {
    units_.clear();
    const std::string& dir_label = dir;
    constexpr std::string_view kDocument = "(document)";
    std::error_code ec;
    std::vector<std::filesystem::path> paths;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".json" && it->is_regular_file(ec)) paths.push_back(it->path());
    }
    if (ec) return UnitDataLoadError{dir_label, std::string(kDocument), "cannot list the folder: " + ec.message()};

    // Paths and texts stay alive here while LoadFiles reads the views of them.
    std::vector<std::string> labels, texts;
    labels.reserve(paths.size());
    texts.reserve(paths.size());
    for (const auto& path : paths) {
        labels.push_back(path.string());
        std::ifstream in(path, std::ios::binary);
        if (!in.is_open()) return UnitDataLoadError{labels.back(), std::string(kDocument), "cannot open the file"};
        texts.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) return UnitDataLoadError{labels.back(), std::string(kDocument), "cannot read the file"};
    }
    std::vector<UnitDataFile> files;
    files.reserve(paths.size());
    for (size_t i = 0; i < paths.size(); ++i) files.push_back({labels[i], texts[i]});
    return LoadFiles(files, dir_label);
}

}  // namespace game
