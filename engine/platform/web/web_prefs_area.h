#pragma once
// What the web preferences storage needs of the page: a key-value area of byte strings that
// outlives the tab and the browser (localStorage), the page's local time for naming, and whether
// this tab is the game's one writer. The browser's implementation (web_prefs_browser.cpp) calls
// the page's storage module; tests give a fake with a quota of their choosing.
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class WebPrefsArea {
public:
    enum class Outcome {
        Done,
        Missing,  // Get only: no such key
        Full,     // Set only: the browser's quota is used up; nothing was changed
        Failed,   // the area refused for another reason (turned off, a security error)
    };

    virtual ~WebPrefsArea() = default;

    // False when the page has no such storage at all (turned off by the player, blocked).
    virtual bool Available() const = 0;
    virtual Outcome Get(std::string_view key, std::string& bytes) = 0;
    // Stores the whole value or nothing.
    virtual Outcome Set(std::string_view key, std::string_view bytes) = 0;
    virtual void Remove(std::string_view key) = 0;
    // The page's local time as YYYYMMDD-HHMMSS, as the desktop names a file it sets aside.
    virtual std::string Timestamp() const = 0;
    // This tab holds the game's writer lock; another tab of the game may have it instead.
    virtual bool IsWriter() const = 0;
};

// The page's localStorage and writer lock, through the wasm imports. Only the wasm build has it.
std::unique_ptr<WebPrefsArea> MakeBrowserPrefsArea();

}  // namespace engine
