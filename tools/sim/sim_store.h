#pragma once
// The store a simulated battle plays on: the profile folder of --data-dir, or a fresh one kept
// in memory. The browser build has no folders (sim_store_in_memory.cpp): there every battle
// plays on a fresh store, and its entry point refuses --data-dir.
#include "engine/prefs/prefs_store.h"
#include "tools/sim/sim_options.h"

namespace game::sim {

engine::PrefsStore OpenSimStore(const SimOptions& options);

}  // namespace game::sim
