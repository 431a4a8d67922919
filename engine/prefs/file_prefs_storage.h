#pragma once
// The preferences as one file, `<data_dir>/prefs`, for the desktop game and the simulator. A save
// writes a temporary file next to it, syncs it and renames it over the old one, so a crash at
// any moment leaves either the previous complete file or the new one. A file that cannot be used
// is set aside as `prefs.corrupt-<timestamp>`.
//
// Kept apart from the store because it needs POSIX files and std::filesystem, which the browser
// build does without.
#include <filesystem>
#include <string>

#include "engine/prefs/prefs_storage.h"
#include "engine/prefs/prefs_store.h"

namespace engine {

class FilePrefsStorage final : public PrefsStorage {
public:
    explicit FilePrefsStorage(std::filesystem::path data_dir);

    std::string Where() const override { return file_path_.string(); }
    PrefsLoadResult Load() override;
    bool Save(std::string_view bytes, std::string& error) override;
    PrefsSetAsideResult SetAside() override;
    bool MayWrite() const override { return true; }

    const std::filesystem::path& DataDir() const { return data_dir_; }
    const std::filesystem::path& FilePath() const { return file_path_; }

private:
    std::filesystem::path data_dir_;
    std::filesystem::path file_path_;
};

// The store of the profile in `data_dir`, creating the folder if missing. Never fails: problems
// are kept in the store's LoadProblem()/LoadReason().
PrefsStore OpenPrefsFolder(const std::filesystem::path& data_dir);

}  // namespace engine
