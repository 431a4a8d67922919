// The web preferences' area through the page's storage module (js/storage.js), imported from
// "env", and the store the web main opens over it.
#include "engine/platform/web/web_prefs.h"

#if defined(__wasm__)

#include <cstdint>
#include <memory>

#include "engine/platform/web/web_prefs_area.h"
#include "engine/platform/web/web_prefs_storage.h"
#include "engine/prefs/current_prefs.h"

#define LANEBOUND_STORAGE_IMPORT(name) __attribute__((import_module("env"), import_name(#name)))

extern "C" {
LANEBOUND_STORAGE_IMPORT(storage_available) int32_t storage_available();
// Looks a key up and keeps its value for storage_take: returns the value's length in bytes,
// -1 when the key is missing, -2 when the storage refused.
LANEBOUND_STORAGE_IMPORT(storage_get) int32_t storage_get(const char* key, uint32_t keyLength);
LANEBOUND_STORAGE_IMPORT(storage_take) void storage_take(char* bytes);
// 0 stored, 1 the quota is full, 2 refused.
LANEBOUND_STORAGE_IMPORT(storage_set) int32_t storage_set(const char* key, uint32_t keyLength, const char* bytes,
                                                           uint32_t length);
LANEBOUND_STORAGE_IMPORT(storage_remove) void storage_remove(const char* key, uint32_t keyLength);
LANEBOUND_STORAGE_IMPORT(storage_timestamp) uint32_t storage_timestamp(char* text, uint32_t capacity);
LANEBOUND_STORAGE_IMPORT(storage_is_writer) int32_t storage_is_writer();
}

namespace engine {
namespace {

class BrowserPrefsArea final : public WebPrefsArea {
public:
    bool Available() const override { return storage_available() != 0; }
    Outcome Get(std::string_view key, std::string& bytes) override {
        const int32_t length = storage_get(key.data(), static_cast<uint32_t>(key.size()));
        if (length == -1) return Outcome::Missing;
        if (length < 0) return Outcome::Failed;
        bytes.resize(static_cast<size_t>(length));
        storage_take(bytes.data());
        return Outcome::Done;
    }
    Outcome Set(std::string_view key, std::string_view bytes) override {
        switch (storage_set(key.data(), static_cast<uint32_t>(key.size()), bytes.data(),
                            static_cast<uint32_t>(bytes.size()))) {
            case 0: return Outcome::Done;
            case 1: return Outcome::Full;
            default: return Outcome::Failed;
        }
    }
    void Remove(std::string_view key) override { storage_remove(key.data(), static_cast<uint32_t>(key.size())); }
    std::string Timestamp() const override {
        char text[32];
        const uint32_t n = storage_timestamp(text, sizeof text);
        return std::string(text, n < sizeof text ? n : sizeof text);
    }
    bool IsWriter() const override { return storage_is_writer() != 0; }
};

}  // namespace

std::unique_ptr<WebPrefsArea> MakeBrowserPrefsArea() { return std::make_unique<BrowserPrefsArea>(); }

PrefsStore OpenBrowserPrefs() { return PrefsStore::Open(std::make_unique<WebPrefsStorage>(MakeBrowserPrefsArea())); }

}  // namespace engine

// Called by the page on `pagehide`. Lives beside OpenBrowserPrefs so that linking the web main,
// which calls that, always brings it in.
extern "C" __attribute__((export_name("lanebound_save_prefs"))) void lanebound_save_prefs() { engine::Prefs().Flush(); }

#endif
