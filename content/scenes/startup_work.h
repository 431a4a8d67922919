#pragma once
// Everything the game makes before its first scene: the pictures, the sound effects and the
// themes. It is one list of work either way and makes the same results: the desktop runs it on
// threads while its window opens; the browser, which has no threads, steps through it across
// frames under a time budget, drawing the loading bar between steps so the first picture comes
// fast.
#include <cstddef>

namespace content {

class StartupWork {
public:
    StartupWork() = delete;

    // All of it now: the art on worker threads, beside a thread for the sound effects and one
    // for the themes (startup_work_threads.cpp; not in the browser build). `meanwhile` runs on
    // this thread in the time (the desktop opens its window); it must make none of the above.
    template <typename Meanwhile>
    static void RunOnThreads(Meanwhile&& meanwhile) {
        Begin();
        meanwhile();
        Join();
    }

    // Works for about `budgetSeconds` of wall-clock time (always at least one step: a step is
    // one picture job, sound or theme) and returns whether everything is made.
    static bool Step(double budgetSeconds);
    // The share done, 0 to 1, for the loading bar.
    static float Progress();
    static bool Done();

private:
    static void Begin();
    static void Join();

    static inline size_t soundSteps_ = 0;
    static inline bool soundsDone_ = false;
};

}  // namespace content
