#pragma once
// The preferences in the browser, kept in the page's storage in the desktop's file format.
//
//   lanebound.prefs                  the pointer: the name of the key holding the profile
//   lanebound.prefs.a / .b           the profile, whole, in one of two keys
//   lanebound.prefs.corrupt-<time>   a profile that could not be read, kept for a person (with a
//                                    pointer naming no profile: it and both profile keys)
//
// A save writes the whole profile under the key the pointer does not name, then switches the
// pointer to it, then drops the old one: the pointer only ever names a complete profile, so a
// tab closed mid-save or a full quota leaves the last good save in place.
//
// Only the tab holding the writer lock saves or moves anything; another tab of the game reads
// the profile as it was and runs without saving.
#include <memory>
#include <string>

#include "engine/platform/web/web_prefs_area.h"
#include "engine/prefs/prefs_storage.h"

namespace engine {

class WebPrefsStorage final : public PrefsStorage {
public:
    static constexpr const char* kPointerKey = "lanebound.prefs";
    static constexpr const char* kSlotKeys[2] = {"lanebound.prefs.a", "lanebound.prefs.b"};
    static constexpr const char* kAsidePrefix = "lanebound.prefs.corrupt-";

    explicit WebPrefsStorage(std::unique_ptr<WebPrefsArea> area);

    std::string Where() const override;
    PrefsLoadResult Load() override;
    bool Save(std::string_view bytes, std::string& error) override;
    PrefsSetAsideResult SetAside() override;
    bool MayWrite() const override;
    std::string WhyNotWritable() const override;

private:
    // The key that could not be used at load, to be set aside: the profile, or a bad pointer.
    std::string unusable_;
    int current_ = -1;  // the slot the pointer names, -1 for none
    std::unique_ptr<WebPrefsArea> area_;
};

}  // namespace engine
