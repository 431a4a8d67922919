#pragma once
// The browser build's preferences: the store over the page's localStorage (WebPrefsStorage),
// saved at the end of a frame that changed it, as on the desktop, and also when the page goes
// away: the page's storage module calls the module's exported `lanebound_save_prefs` on
// `pagehide`, the last moment a phone's browser promises to run anything.
#include "engine/prefs/prefs_store.h"

namespace engine {

// The store the web main installs. Never fails: problems are in its LoadProblem().
PrefsStore OpenBrowserPrefs();

}  // namespace engine
