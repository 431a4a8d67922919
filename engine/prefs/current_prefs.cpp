/*
 * Keeps one global pointer that Prefs() reads on each call; scopes save and restore it, so nested
 * ones must end in reverse order of their creation.
 */
#include "engine/prefs/current_prefs.h"

namespace engine {

namespace {

PrefsStore* installed = nullptr;

PrefsStore& Fallback() {
    static PrefsStore fallback = PrefsStore::InMemory();
    return fallback;
}

}  // namespace

PrefsStore& Prefs() { return installed ? *installed : Fallback(); }

void SetCurrentPrefs(PrefsStore* store) { installed = store; }

ScopedCurrentPrefs::ScopedCurrentPrefs(PrefsStore& store) : previous_(installed) { installed = &store; }

ScopedCurrentPrefs::~ScopedCurrentPrefs() { installed = previous_; }

}  // namespace engine
