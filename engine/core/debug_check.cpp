#include "engine/core/debug_check.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace engine::debug_detail {

void Fail(std::string_view condition, std::string_view message, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: debug check failed: %.*s (%.*s)\n", file, line, static_cast<int>(message.size()),
                 message.data(), static_cast<int>(condition.size()), condition.data());
    std::fflush(stderr);
    std::abort();
}

std::string NameOf(const std::type_info& type) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                           &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace engine::debug_detail
