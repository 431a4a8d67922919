#include "engine/prefs/prefs_store.h"

#include <bit>
#include <cstdio>

#include "engine/core/program_name.h"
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
    } else {
        if (write_observer_) write_observer_(key);
        return;
    }
    // Kept only to say at exit what a store that cannot save is losing.
    if (storage_ && !unsaved_keys_.contains(key)) unsaved_keys_.emplace(key);
    if (write_observer_) write_observer_(key);
}

void PrefsStore::Load() {
    PrefsLoadResult loaded = storage_->Load();
    // Asked after the load: the storage may learn who owns the profile only as it looks.
    if (!storage_->MayWrite()) StopSaving(storage_->WhyNotWritable());
    std::string lock_note;
    if (!writable_) lock_note = "; it is also " + not_saving_reason_;

    const auto keep = [&](PrefsProblem problem, std::string reason) {
        // The player's progress may be in there; a fresh profile saved over it would lose it.
        load_problem_ = problem;
        load_reason_ = std::move(reason);
        if (writable_) StopSaving(load_reason_);
        Say(load_reason_ + "; left as it is" + lock_note + "; this run's progress will not be saved");
    };
    switch (loaded.status) {
        case PrefsLoadStatus::Absent:
            break;  // first launch
        case PrefsLoadStatus::Unavailable:
            load_problem_ = PrefsProblem::IoError;
            load_reason_ = std::move(loaded.reason);
            StopSaving(load_reason_);
            Say(load_reason_ + "; this run's progress will not be saved");
            return;
        case PrefsLoadStatus::Unreadable:
            return keep(PrefsProblem::IoError, std::move(loaded.reason));
        case PrefsLoadStatus::NewerVersion:
            return keep(PrefsProblem::NewerVersion, std::move(loaded.reason));
        case PrefsLoadStatus::Corrupt:
            SetAsideUnreadable(PrefsProblem::Corrupted, std::move(loaded.reason));
            return;
        case PrefsLoadStatus::Read: {
            PrefsDecodeResult decoded = DecodePrefsFile(loaded.bytes);
            if (decoded.problem == PrefsProblem::NewerVersion) return keep(decoded.problem, std::move(decoded.reason));
            if (decoded.problem != PrefsProblem::None) {
                SetAsideUnreadable(decoded.problem, std::move(decoded.reason));
                return;
            }
            entries_ = std::move(decoded.entries);
            break;
        }
    }
    if (!writable_) Say(not_saving_reason_ + "; this run's progress will not be saved");
}

void PrefsStore::SetAsideUnreadable(PrefsProblem problem, std::string reason) {
    load_problem_ = problem;
    load_reason_ = std::move(reason);
    entries_.clear();
    if (!writable_) {
        // Another process owns the profile: moving its file is not ours to do.
        Say("could not be read (" + load_reason_ + "); left as it is; it is also " + not_saving_reason_ +
            "; this run's progress will not be saved");
        return;
    }
    const PrefsSetAsideResult aside = storage_->SetAside();
    if (!aside.moved) {
        // Saving now would overwrite the only copy of the player's progress; keep hands off it.
        StopSaving("an unreadable profile is in the way");
        Say("could not be read (" + load_reason_ + ") and could not be moved aside (" + aside.error +
            "); starting fresh without saving");
        return;
    }
    moved_aside_path_ = aside.where;
    // The next flush writes a valid empty profile so the damaged one is not met again.
    dirty_ = true;
    Say("could not be read (" + load_reason_ + "); moved to " + moved_aside_path_ + "; starting fresh");
}

void PrefsStore::StopSaving(std::string reason) {
    writable_ = false;
    not_saving_reason_ = std::move(reason);
}

void PrefsStore::Say(const std::string& what) const {
    std::fprintf(stderr, "%s: preferences %s: %s\n", ProgramName(), where_.c_str(), what.c_str());
    std::fflush(stderr);
}

bool PrefsStore::Flush() {
    if (!dirty_) return true;
    if (!storage_) {
        dirty_ = false;
        return true;
    }
    if (writable_ && !storage_->MayWrite()) {
        // Lost the profile midway (the web's lock, say). What this store holds may now be older
        // than what the new owner saves, so it never saves again this run.
        StopSaving(storage_->WhyNotWritable());
        Say(not_saving_reason_ + "; progress from now on will not be saved");
    }
    if (!writable_) {
        last_flush_error_ = "not saving: " + not_saving_reason_;
        return false;
    }
    std::string error;
    if (!storage_->Save(EncodePrefsFile(entries_), error)) {
        last_flush_error_ = error;
        // The frame loop flushes every frame; one line per run of failures, not one per frame.
        if (!flush_failing_) Say("could not save (" + error + "); will keep trying");
        flush_failing_ = true;
        return false;
    }
    dirty_ = false;
    flush_failing_ = false;
    unsaved_keys_.clear();
    last_flush_error_.clear();
    return true;
}

std::string PrefsStore::UnsavedReport() const {
    if (!dirty_ || unsaved_keys_.empty()) return {};
    constexpr size_t kNamed = 3;
    constexpr size_t kLongestName = 40;
    std::string names;
    size_t named = 0;
    for (const std::string& key : unsaved_keys_) {
        if (named == kNamed) break;
        std::string name = EscapePrefsField(key);
        if (name.size() > kLongestName) name = name.substr(0, kLongestName) + "...";
        names += (named++ ? ", " : "") + name;
    }
    if (unsaved_keys_.size() > kNamed) names += " and " + std::to_string(unsaved_keys_.size() - kNamed) + " more";
    const std::string why = !writable_ ? not_saving_reason_ : last_flush_error_;
    return std::string(ProgramName()) + ": preferences " + where_ + ": " + std::to_string(unsaved_keys_.size()) +
           (unsaved_keys_.size() == 1 ? " change" : " changes") + " of this run not saved (" + names + "): " + why;
}

bool PrefsStore::ReportUnsaved() const {
    const std::string report = UnsavedReport();
    if (report.empty()) return false;
    std::fprintf(stderr, "%s\n", report.c_str());
    std::fflush(stderr);
    return true;
}

}  // namespace engine
