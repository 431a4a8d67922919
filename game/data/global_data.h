#pragma once
// The game's door to the preferences store. Every key the game keeps goes through here, with no
// caching: a write is visible to every later read in the same run.
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

class GlobalData {
public:
    GlobalData() = delete;

    static int32_t GetInt(std::string_view key);
    static void SetInt(std::string_view key, int32_t value);
    static float GetFloat(std::string_view key);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key);
    static void SetString(std::string_view key, std::string_view value);

    // Read-add-write for counters and balances. Clamps at the int32 limits: a plain sum would
    // overflow (undefined behaviour) and turn a huge balance negative. Returns the new value.
    static int32_t AddInt(std::string_view key, int32_t amount);
};

}  // namespace game
