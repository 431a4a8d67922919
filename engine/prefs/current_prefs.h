#pragma once
// The one preferences store the running game reads and writes. The engine installs the
// file-backed store at start; tests install their own. Until one is installed, a shared
// in-memory store serves, so code that touches preferences never needs a guard.
#include "engine/prefs/prefs_store.h"

namespace engine {

PrefsStore& Prefs();
// The store is not owned; it must outlive its installation. nullptr returns to the fallback.
void SetCurrentPrefs(PrefsStore* store);

// Installs a store for one scope and puts the previous one back, so a test cannot leak its
// temporary store into the next.
class ScopedCurrentPrefs {
public:
    explicit ScopedCurrentPrefs(PrefsStore& store);
    ~ScopedCurrentPrefs();
    ScopedCurrentPrefs(const ScopedCurrentPrefs&) = delete;
    ScopedCurrentPrefs& operator=(const ScopedCurrentPrefs&) = delete;

private:
    PrefsStore* previous_;
};

}  // namespace engine
