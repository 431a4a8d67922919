/*
 * Forwards each call to whatever store engine::Prefs() returns at that moment, keeping no
 * reference or copy between calls.
 */
#include "game/data/global_data.h"

#include "engine/prefs/current_prefs.h"

namespace game {

int32_t GlobalData::GetInt(std::string_view key) { return engine::Prefs().GetInt(key); }
void GlobalData::SetInt(std::string_view key, int32_t value) { engine::Prefs().SetInt(key, value); }
float GlobalData::GetFloat(std::string_view key) { return engine::Prefs().GetFloat(key); }
void GlobalData::SetFloat(std::string_view key, float value) { engine::Prefs().SetFloat(key, value); }
std::string GlobalData::GetString(std::string_view key) { return engine::Prefs().GetString(key); }
void GlobalData::SetString(std::string_view key, std::string_view value) { engine::Prefs().SetString(key, value); }
// The whole read-add-write is handed to the store in one call, so the clamping at the int32 limits
// happens there and not in this class.
int32_t GlobalData::AddInt(std::string_view key, int32_t amount) { return engine::Prefs().AddInt(key, amount); }

}  // namespace game
