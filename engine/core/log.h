#pragma once
// The debug log: one line per call on standard error, also kept so tests can read it.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
public:
    static void Write(std::string_view line);
    static const std::vector<std::string>& lines() { return lines_; }
    static void Clear() { lines_.clear(); }
    static void SetEcho(bool echo) { echo_ = echo; }

private:
    static inline std::vector<std::string> lines_;
    static inline bool echo_ = true;
};

}  // namespace engine
