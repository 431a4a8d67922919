/*
 * Checks which store engine::Prefs() hands out and which folder DefaultDataDir() picks. Installed
 * stores nest: each scope's end brings back the store that served before it. The folder cases
 * change the process environment, so every change is held by an object that undoes it.
 */
#include "engine/prefs/current_prefs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/prefs/default_data_dir.h"

namespace {

TEST(CurrentPrefsTest, AnInstalledStoreServesUntilItsScopeEnds) {
    engine::PrefsStore outer = engine::PrefsStore::InMemory();
    engine::PrefsStore inner = engine::PrefsStore::InMemory();
    // Kept by reference because the last check compares addresses: the very same store must serve
    // again, not an equal one.
    engine::PrefsStore& before = engine::Prefs();
    {
        engine::ScopedCurrentPrefs use_outer(outer);
        engine::Prefs().SetInt("Gold", 1);
        {
            engine::ScopedCurrentPrefs use_inner(inner);
            engine::Prefs().SetInt("Gold", 2);
        }
        EXPECT_EQ(&engine::Prefs(), &outer);
    }
    EXPECT_EQ(&engine::Prefs(), &before);
    EXPECT_EQ(outer.GetInt("Gold"), 1);
    EXPECT_EQ(inner.GetInt("Gold"), 2);
}

TEST(CurrentPrefsTest, WithoutAnInstalledStoreAnInMemoryOneServes) {
    // Clears any store installed earlier in the process, so the fallback is what serves.
    engine::SetCurrentPrefs(nullptr);
    engine::Prefs().SetInt("Gold", 3);
    EXPECT_EQ(engine::Prefs().GetInt("Gold"), 3);
    // With no place to save to, Flush still reports success.
    EXPECT_TRUE(engine::Prefs().Where().empty());
    EXPECT_TRUE(engine::Prefs().Flush());
}

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied because setenv may invalidate the pointer getenv returned; empty old_ means the
        // variable was unset, which differs from set to "".
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DefaultDataDirTest, FollowsXdgThenHome) {
    struct Case {
        // Null leaves the variable unset, while "" sets it to nothing.
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/xdg/data", "/home/p", "/xdg/data/lanebound"},
        {nullptr, "/home/p", "/home/p/.local/share/lanebound"},
        {"", "/home/p", "/home/p/.local/share/lanebound"},
        {"relative/data", "/home/p", "/home/p/.local/share/lanebound"},
        {nullptr, nullptr, "lanebound"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(engine::DefaultDataDir(), std::filesystem::path(c.expected));
    }
}

}  // namespace
