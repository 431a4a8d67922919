#pragma once
// The name every one-line message on stderr starts with ("lanebound: ..."), so the simulator's
// lines say "lanebound-sim: ..." wherever in the engine they come from. Set once at start-up,
// before any message.
#include <string_view>

namespace engine {

const char* ProgramName();
// `name` must outlive the program (a literal).
void SetProgramName(const char* name);

}  // namespace engine
