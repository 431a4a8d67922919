#pragma once
// A long simulator run (a career, thousands of battles) stops between two battles when asked:
// SIGTERM or SIGINT only raise a flag (nothing more is safe inside a signal handler), and the
// battle loops look at it before each battle. The battle under way plays to its end and its
// gold, gems and levels are saved as usual; the run then prints what it played and exits.
namespace game::sim {

// Catches SIGTERM and SIGINT from now on. The desktop simulator calls it at start; the browser
// build has no signals and never asks to stop.
void CatchStopSignals();

// Asks the run to stop before its next battle. Safe to call from a signal handler.
void RequestStop(int signal);

// The signal that asked to stop, or 0 while nobody has.
int StopSignal();
inline bool StopRequested() { return StopSignal() != 0; }

}  // namespace game::sim
