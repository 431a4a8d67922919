#pragma once
// Outside text (an argument, a file name) as a one-line message shows it: in quotes, control
// bytes escaped so it stays one line, and cut when long, so a 100 KB argument does not come
// back whole.
#include <string>
#include <string_view>

namespace engine {

inline constexpr size_t kShownTextBytes = 80;

std::string ShownText(std::string_view text);

}  // namespace engine
