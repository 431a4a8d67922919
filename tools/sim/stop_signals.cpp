#include <csignal>

#include "tools/sim/stop_request.h"

namespace game::sim {
namespace {

extern "C" void OnStopSignal(int signal) { RequestStop(signal); }

}  // namespace

void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a parent waiting for its jobs wakes up and passes the request on.
    action.sa_flags = 0;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

}  // namespace game::sim
