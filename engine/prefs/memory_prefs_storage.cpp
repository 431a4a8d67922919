/*
 * Answers each storage call from a shared state object, so whoever else holds that state can
 * script results and inspect what was saved.
 */
#include "engine/prefs/memory_prefs_storage.h"

namespace engine {

MemoryPrefsStorage::MemoryPrefsStorage(std::shared_ptr<MemoryPrefsState> state) : state_(std::move(state)) {}

PrefsLoadResult MemoryPrefsStorage::Load() {
    PrefsLoadResult result;
    // With nothing stored, the default status Absent stands and load_status is ignored.
    if (!state_->bytes) return result;
    result.status = state_->load_status;
    result.reason = state_->load_reason;
    if (result.status == PrefsLoadStatus::Read) result.bytes = *state_->bytes;
    return result;
}

bool MemoryPrefsStorage::Save(std::string_view bytes, std::string& error) {
    if (!state_->save_error.empty()) {
        error = state_->save_error;
        return false;
    }
    state_->bytes = std::string(bytes);
    // A good save also ends a scripted load failure, so the next Load returns these bytes.
    state_->load_status = PrefsLoadStatus::Read;
    state_->load_reason.clear();
    ++state_->saves;
    return true;
}

PrefsSetAsideResult MemoryPrefsStorage::SetAside() {
    PrefsSetAsideResult result;
    if (state_->set_aside_fails || !state_->bytes) {
        result.error = "cannot be moved";
        return result;
    }
    state_->set_aside = std::move(state_->bytes);
    // A moved-from optional still counts as holding a value; without the reset, Load would not
    // report Absent.
    state_->bytes.reset();
    result.moved = true;
    result.where = "memory (set aside)";
    return result;
}

}  // namespace engine
