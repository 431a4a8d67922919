#pragma once
// One writer per profile: an advisory lock (flock) on `<data_dir>/prefs.lock`. Two games, or a
// game and the simulator, on one folder would otherwise overwrite each other's progress; the
// second one finds the lock taken and runs without saving (or the desktop game stops).
//
// The lock lasts as long as any storage of this process holds it: the game keeps its store for
// its whole life, so it is held until exit. A crash releases it with the process, so a stale
// lock file never blocks the next start. Desktop only (POSIX); the browser has its own rule.
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class ProfileLock {
public:
    // Takes the lock of `data_dir` (which must exist), or shares the one this process already
    // holds there. Never blocks: when another process holds it, or the lock file cannot be
    // made, the result is not held and says why.
    static std::shared_ptr<ProfileLock> Acquire(const std::filesystem::path& data_dir);

    ~ProfileLock();
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

    bool held() const { return fd_ >= 0; }
    // Not held because another process holds it (rather than a folder the lock cannot be made in).
    bool in_use() const { return in_use_; }
    // Why it is not held, such as "in use by another copy of the game (process 4242)".
    const std::string& why_not() const { return why_not_; }

private:
    ProfileLock() = default;

    int fd_ = -1;
    int owner_ = 0;  // the process that took it
    bool in_use_ = false;
    std::string why_not_;
};

}  // namespace engine
