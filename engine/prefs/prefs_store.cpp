#include "engine/prefs/prefs_store.h"

#include <bit>
#include <cstdio>

#include "engine/prefs/saturating_add.h"

namespace engine {

namespace {

bool SameValue(const PrefsValue& a, const PrefsValue& b) {
    if (a.index() != b.index()) return false;
    // Bit comparison so that rewriting a NaN counts as unchanged and -0.0 vs 0.0 as a change.
    if (const auto* fa = std::get_if<float>(&a)) return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}

}  // namespace

PrefsStore PrefsStore::Open(std::unique_ptr<PrefsStorage> storage) {
    PrefsStore store;
    store.storage_ = std::move(storage);
    store.where_ = store.storage_->Where();
    store.Load();
    return store;
}

PrefsStore PrefsStore::InMemory() { return PrefsStore(); }

int32_t PrefsStore::GetInt(std::string_view key) const {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return 0;
    const auto* value = std::get_if<int32_t>(&it->second);
    return value ? *value : 0;
}

float PrefsStore::GetFloat(std::string_view key) const {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return 0.0f;
    const auto* value = std::get_if<float>(&it->second);
    return value ? *value : 0.0f;
}

std::string PrefsStore::GetString(std::string_view key) const {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return {};
    const auto* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string();
}

void PrefsStore::SetInt(std::string_view key, int32_t value) { Store(key, PrefsValue{value}); }
void PrefsStore::SetFloat(std::string_view key, float value) { Store(key, PrefsValue{value}); }
void PrefsStore::SetString(std::string_view key, std::string_view value) { Store(key, PrefsValue{std::string(value)}); }

int32_t PrefsStore::AddInt(std::string_view key, int32_t amount) {
    const int32_t sum = SaturatingAdd(GetInt(key), amount);
    SetInt(key, sum);
    return sum;
}

void PrefsStore::Store(std::string_view key, PrefsValue value) {
    const auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_.emplace(std::string(key), std::move(value));
        dirty_ = true;
    } else if (!SameValue(it->second, value)) {
        // Behaviours rewrite the same value often; only a real change costs a file write.
        it->second = std::move(value);
        dirty_ = true;
    }
    if (write_observer_) write_observer_(key);
}

void PrefsStore::Load() {
    PrefsLoadResult loaded = storage_->Load();
    switch (loaded.status) {
        case PrefsLoadStatus::Absent:
            return;  // first launch
        case PrefsLoadStatus::Unavailable:
            // Reads find nothing and every flush will fail and say so; the game still runs.
            load_problem_ = PrefsProblem::IoError;
            load_reason_ = std::move(loaded.reason);
            std::fprintf(stderr, "lanebound: preferences %s cannot be used (%s); progress will not be saved\n",
                         where_.c_str(), load_reason_.c_str());
            std::fflush(stderr);
            return;
        case PrefsLoadStatus::Unreadable:
            SetAsideUnreadable(PrefsProblem::IoError, std::move(loaded.reason));
            return;
        case PrefsLoadStatus::Corrupt:
            SetAsideUnreadable(PrefsProblem::Corrupted, std::move(loaded.reason));
            return;
        case PrefsLoadStatus::NewerVersion:
            SetAsideUnreadable(PrefsProblem::NewerVersion, std::move(loaded.reason));
            return;
        case PrefsLoadStatus::Read:
            break;
    }
    PrefsDecodeResult decoded = DecodePrefsFile(loaded.bytes);
    if (decoded.problem != PrefsProblem::None) {
        SetAsideUnreadable(decoded.problem, std::move(decoded.reason));
        return;
    }
    entries_ = std::move(decoded.entries);
}

void PrefsStore::SetAsideUnreadable(PrefsProblem problem, std::string reason) {
    load_problem_ = problem;
    load_reason_ = std::move(reason);
    entries_.clear();

    const PrefsSetAsideResult aside = storage_->SetAside();
    if (!aside.moved) {
        // Saving now would overwrite the only copy of the player's progress; keep hands off it.
        writable_ = false;
        std::fprintf(stderr,
                     "lanebound: preferences %s could not be read (%s) and could not be moved aside (%s); "
                     "starting fresh without saving\n",
                     where_.c_str(), load_reason_.c_str(), aside.error.c_str());
    } else {
        moved_aside_path_ = aside.where;
        // The next flush writes a valid empty profile so the damaged one is not met again.
        dirty_ = true;
        std::fprintf(stderr, "lanebound: preferences %s could not be read (%s); moved to %s; starting fresh\n",
                     where_.c_str(), load_reason_.c_str(), moved_aside_path_.c_str());
    }
    std::fflush(stderr);
}

bool PrefsStore::Flush() {
    if (!dirty_) return true;
    if (!storage_) {
        dirty_ = false;
        return true;
    }
    if (!writable_) {
        last_flush_error_ = "saving is off: an unreadable file is in the way";
        return false;
    }
    std::string error;
    if (!storage_->Save(EncodePrefsFile(entries_), error)) {
        last_flush_error_ = error;
        // The frame loop flushes every frame; one line per run of failures, not one per frame.
        if (!flush_failing_) {
            std::fprintf(stderr, "lanebound: could not save preferences to %s (%s); will keep trying\n",
                         where_.c_str(), error.c_str());
            std::fflush(stderr);
        }
        flush_failing_ = true;
        return false;
    }
    dirty_ = false;
    flush_failing_ = false;
    last_flush_error_.clear();
    return true;
}

}  // namespace engine
