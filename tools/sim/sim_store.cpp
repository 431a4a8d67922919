/*
 * Picks the battle's store: the --data-dir folder when given, otherwise one in memory.
 */
#include "tools/sim/sim_store.h"

#include "engine/prefs/file_prefs_storage.h"

namespace game::sim {

engine::PrefsStore OpenSimStore(const SimOptions& options) {
    return options.data_dir ? engine::OpenPrefsFolder(*options.data_dir) : engine::PrefsStore::InMemory();
}

}  // namespace game::sim
