#pragma once
// A storage that keeps the encoded profile in memory. Tests use it to drive the store through
// every answer a real storage can give (absent, unreadable, newer, refusing writes, failing
// saves) without touching a disk.
#include <memory>
#include <optional>
#include <string>

#include "engine/prefs/prefs_storage.h"

namespace engine {

// What the storage holds and how it behaves; shared so a test can look and change it while a
// store owns the storage.
struct MemoryPrefsState {
    std::optional<std::string> bytes;   // none: nothing stored
    PrefsLoadStatus load_status = PrefsLoadStatus::Read;  // answered when bytes are present
    std::string load_reason;
    std::string save_error;              // non-empty: every save fails with it
    bool may_write = true;
    std::string why_not_writable;
    bool set_aside_fails = false;
    std::optional<std::string> set_aside;  // the last value moved aside
    int saves = 0;                          // successful saves
};

class MemoryPrefsStorage final : public PrefsStorage {
public:
    explicit MemoryPrefsStorage(std::shared_ptr<MemoryPrefsState> state = std::make_shared<MemoryPrefsState>());

    std::string Where() const override { return "memory"; }
    PrefsLoadResult Load() override;
    bool Save(std::string_view bytes, std::string& error) override;
    PrefsSetAsideResult SetAside() override;
    bool MayWrite() const override { return state_->may_write; }
    std::string WhyNotWritable() const override { return state_->why_not_writable; }

private:
    std::shared_ptr<MemoryPrefsState> state_;
};

}  // namespace engine
