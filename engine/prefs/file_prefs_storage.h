#pragma once
// The preferences as one file, `<data_dir>/prefs`, for the desktop game and the simulator. A save
// writes a temporary file of its own next to it, syncs it and renames it over the old one, so a
// crash at any moment leaves either the previous complete file or the new one; the new file
// keeps the old one's permissions. A damaged file is set aside as `prefs.corrupt-<timestamp>`.
// A `prefs` that is a symbolic link is read and saved through the link: its target is replaced
// (in the target's folder) and the link stays.
//
// Only the process holding the folder's ProfileLock writes; the lock is taken at Load().
//
// Kept apart from the store because it needs POSIX files and std::filesystem, which the browser
// build does without.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/prefs/prefs_storage.h"
#include "engine/prefs/profile_lock.h"
#include "engine/prefs/prefs_store.h"

namespace engine {

class FilePrefsStorage final : public PrefsStorage {
public:
    explicit FilePrefsStorage(std::filesystem::path data_dir);

    std::string Where() const override { return file_path_.string(); }
    PrefsLoadResult Load() override;
    bool Save(std::string_view bytes, std::string& error) override;
    PrefsSetAsideResult SetAside() override;
    bool MayWrite() const override;
    std::string WhyNotWritable() const override;

    const std::filesystem::path& DataDir() const { return data_dir_; }
    const std::filesystem::path& FilePath() const { return file_path_; }

private:
    void RemoveStaleTemporaries() const;
    void ReadFile(PrefsLoadResult& result) const;

    std::filesystem::path data_dir_;
    std::filesystem::path file_path_;
    std::shared_ptr<ProfileLock> lock_;
    std::string lock_failure_;
};

// The store of the profile in `data_dir`, creating the folder if missing. Never fails: problems
// are kept in the store's LoadProblem()/LoadReason().
PrefsStore OpenPrefsFolder(const std::filesystem::path& data_dir);

}  // namespace engine
