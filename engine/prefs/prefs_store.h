#pragma once
// The preferences store: the game's only persisted state, a map from byte-string keys to one
// int32, float or text each. Writes stay in memory until Flush(), which the frame loop calls at
// the end of a frame, at a scene change and at exit; a flush replaces the file atomically, so a
// crash at any moment leaves either the previous complete file or the new one.
//
// A file that cannot be read never stops the game: it is moved aside for a person to inspect,
// one line on stderr says where and why, and the store starts empty, as on first launch.
//
// Main thread only; nothing here locks.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/prefs/prefs_file_format.h"

namespace engine {

class PrefsStore {
public:
    // Loads `<data_dir>/prefs`, creating the folder if missing. Never fails: problems are kept
    // in LoadProblem()/LoadReason() and the store then starts empty.
    static PrefsStore Open(std::filesystem::path data_dir);
    // A store that is never written anywhere; Flush() succeeds and does nothing.
    static PrefsStore InMemory();

    PrefsStore(PrefsStore&&) = default;
    PrefsStore& operator=(PrefsStore&&) = default;
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // An absent key, or a key holding another kind, reads as the kind's zero.
    int32_t GetInt(std::string_view key) const;
    float GetFloat(std::string_view key) const;
    std::string GetString(std::string_view key) const;

    // A write replaces whatever the key held, of any kind.
    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // Read-add-write, clamped to the int32 range instead of overflowing. Returns the new value.
    int32_t AddInt(std::string_view key, int32_t amount);

    // Writes the file if anything changed since the last successful flush. Returns false when
    // the file could not be written; the changes stay pending and the next flush tries again.
    bool Flush();
    bool IsDirty() const { return dirty_; }

    size_t KeyCount() const { return entries_.size(); }
    // The file this store reads and writes; empty for an in-memory store.
    const std::filesystem::path& FilePath() const { return file_path_; }

    // What happened when the file was loaded.
    PrefsProblem LoadProblem() const { return load_problem_; }
    const std::string& LoadReason() const { return load_reason_; }
    // Where an unreadable file was moved; empty if nothing was moved.
    const std::filesystem::path& MovedAsidePath() const { return moved_aside_path_; }
    // Why the last flush failed; empty after a successful one.
    const std::string& LastFlushError() const { return last_flush_error_; }

    // Called with the key after every write, in order. For diagnostics and tests.
    using WriteObserver = std::function<void(std::string_view key)>;
    void SetWriteObserver(WriteObserver observer) { write_observer_ = std::move(observer); }

private:
    PrefsStore() = default;
    void Store(std::string_view key, PrefsValue value);
    void Load();
    void SetAsideUnreadableFile(PrefsProblem problem, std::string reason);
    bool WriteFile(const std::string& bytes, std::string& error) const;

    PrefsEntries entries_;
    bool dirty_ = false;
    std::filesystem::path data_dir_;
    std::filesystem::path file_path_;
    // False when an unreadable file could not be moved aside: saving would destroy it.
    bool writable_ = true;
    bool flush_failing_ = false;
    PrefsProblem load_problem_ = PrefsProblem::None;
    std::string load_reason_;
    std::filesystem::path moved_aside_path_;
    std::string last_flush_error_;
    WriteObserver write_observer_;
};

}  // namespace engine
