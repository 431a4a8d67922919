// The browser build's simulator store: always fresh and in memory.
#include "tools/sim/sim_store.h"

namespace game::sim {

engine::PrefsStore OpenSimStore(const SimOptions&) { return engine::PrefsStore::InMemory(); }

}  // namespace game::sim
