#include "tools/sim/stop_request.h"

#include <atomic>

namespace game::sim {
namespace {

// Written by the signal handler, read between battles. A lock-free atomic is safe to store to
// from a handler (and, unlike <csignal>'s sig_atomic_t, builds for the browser too).
std::atomic<int> g_stop_signal{0};
static_assert(std::atomic<int>::is_always_lock_free);

}  // namespace

void RequestStop(int signal) { g_stop_signal.store(signal, std::memory_order_relaxed); }

int StopSignal() { return g_stop_signal.load(std::memory_order_relaxed); }

}  // namespace game::sim
