/*
 * Keeps the pointer it is given, not a copy of the text.
 */
#include "engine/core/program_name.h"

namespace engine {

namespace {
const char* program_name = "lanebound";
}

const char* ProgramName() { return program_name; }

void SetProgramName(const char* name) { program_name = name; }

}  // namespace engine
