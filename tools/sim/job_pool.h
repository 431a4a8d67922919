#pragma once
// Runs independent pieces of simulator work (battles, careers) in child processes, K at a time,
// and hands back their outputs in the order of the work, so a run on K jobs prints exactly what
// it prints on one. Processes rather than threads: a battle runs on process-wide state (the
// random source, the published instances of the running scene, the store facade, the art and
// template caches), so two battles in one process would share it.
//
// Call it before the process has started any thread: a child is a fork of the caller.
#include <functional>
#include <string>
#include <vector>

namespace game::sim {

// Calls work(i) for every i in [0, count), in `jobs` children (work i goes to child i % jobs),
// and returns the texts in order of i. With one job it calls
// work in this process. A child that dies before it answers leaves an empty text and an error.
// After a stop request (tools/sim/stop_request.h; passed on to the children) no further work
// starts: the work not done has empty texts, and that is no error.
struct JobResults {
    std::vector<std::string> outputs;
    std::string error;  // empty when every child answered
};
JobResults RunJobs(int jobs, int count, const std::function<std::string(int index)>& work);

}  // namespace game::sim
