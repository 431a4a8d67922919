#pragma once
// A preferences file's text with a correct checksum trailer added, so that only the fault a case
// plants is wrong with the file.
#include <cstdio>
#include <string>

#include "engine/prefs/prefs_file_format.h"

namespace lanebound_test {

inline std::string Sealed(const std::string& header_and_body) {
    char trailer[16];
    std::snprintf(trailer, sizeof trailer, "end %08x\n", engine::PrefsChecksum(header_and_body));
    return header_and_body + trailer;
}

}  // namespace lanebound_test
