#pragma once
// The preferences store: the game's only persisted state, a map from byte-string keys to one
// int32, float or text each. Writes stay in memory until Flush(), which the frame loop calls at
// the end of a frame, at a scene change and at exit; a flush hands the whole encoded profile to
// the store's storage (a file, the browser's storage), which replaces it all at once.
//
// A profile that cannot be used never stops the game, and one line on stderr says what happened:
//  - damaged (bad checksum, truncated): set aside for a person to inspect; the store starts
//    empty, as on first launch, and saves a fresh profile;
//  - unreadable (permission, I/O, not a regular file) or written by a newer version: left
//    exactly as it is; the store starts empty and saves nothing this run;
//  - owned by another process (the storage says this process may not write): read, never
//    written; nothing this run does is saved.
//
// Main thread only; nothing here locks.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/prefs/prefs_file_format.h"
#include "engine/prefs/prefs_storage.h"

namespace engine {

class PrefsStore {
public:
    // Loads the profile from `storage`. Never fails: problems are kept in
    // LoadProblem()/LoadReason() and the store then starts empty. (OpenPrefsFolder() in
    // file_prefs_storage.h opens the desktop's file.)
    static PrefsStore Open(std::unique_ptr<PrefsStorage> storage);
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

    // Saves the profile if anything changed since the last successful flush. Returns false when
    // it could not be saved; the changes stay pending and the next flush tries again.
    bool Flush();
    bool IsDirty() const { return dirty_; }

    size_t KeyCount() const { return entries_.size(); }
    // Where this store reads and writes, for messages; empty for an in-memory store.
    const std::string& Where() const { return where_; }

    // What happened when the profile was loaded.
    PrefsProblem LoadProblem() const { return load_problem_; }
    const std::string& LoadReason() const { return load_reason_; }
    // Where an unreadable profile was moved; empty if nothing was moved.
    const std::string& MovedAsidePath() const { return moved_aside_path_; }
    // Why the last flush failed; empty after a successful one.
    const std::string& LastFlushError() const { return last_flush_error_; }
    // False once the store has stopped saving for this run (see above); flushes then fail.
    bool Saving() const { return writable_; }

    // At exit: one line naming what this run changed and could not save, and why; empty when
    // everything was saved. ReportUnsaved() prints it on stderr and says whether it did.
    std::string UnsavedReport() const;
    bool ReportUnsaved() const;

    // Called with the key after every write, in order. For diagnostics and tests.
    using WriteObserver = std::function<void(std::string_view key)>;
    void SetWriteObserver(WriteObserver observer) { write_observer_ = std::move(observer); }

private:
    PrefsStore() = default;
    void Store(std::string_view key, PrefsValue value);
    void Load();
    void SetAsideUnreadable(PrefsProblem problem, std::string reason);
    void StopSaving(std::string reason);
    // One line on stderr about this store's profile.
    void Say(const std::string& what) const;

    std::unique_ptr<PrefsStorage> storage_;
    std::string where_;
    PrefsEntries entries_;
    bool dirty_ = false;
    // False when saving would destroy a profile kept as it is, or the profile is not ours.
    bool writable_ = true;
    std::string not_saving_reason_;
    std::set<std::string, std::less<>> unsaved_keys_;
    bool flush_failing_ = false;
    PrefsProblem load_problem_ = PrefsProblem::None;
    std::string load_reason_;
    std::string moved_aside_path_;
    std::string last_flush_error_;
    WriteObserver write_observer_;
};

}  // namespace engine
