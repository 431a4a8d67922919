#include "engine/prefs/profile_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <map>
#include <utility>

namespace engine {

namespace {

constexpr const char* kLockFileName = "prefs.lock";

// The folder's identity rather than its spelling, so "d" and "./d/" share one lock.
using FolderId = std::pair<dev_t, ino_t>;

std::map<FolderId, std::weak_ptr<ProfileLock>>& HeldLocks() {
    static std::map<FolderId, std::weak_ptr<ProfileLock>> held;
    return held;
}

// The holder writes its process id into the lock file, only so the message can name it.
std::string HolderOf(int fd) {
    char text[32];
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    long pid = 0;
    if (n <= 0) return {};
    const auto [end, error] = std::from_chars(text, text + n, pid);
    if (error != std::errc{} || pid <= 0) return {};
    (void)end;
    return " (process " + std::to_string(pid) + ")";
}

}  // namespace

std::shared_ptr<ProfileLock> ProfileLock::Acquire(const std::filesystem::path& data_dir) {
    struct stat folder {};
    const bool known = ::stat(data_dir.c_str(), &folder) == 0;
    const FolderId id{folder.st_dev, folder.st_ino};
    if (known) {
        // A child made by fork() inherits the table but is another process: it takes its own.
        if (auto shared = HeldLocks()[id].lock(); shared && shared->owner_ == ::getpid()) return shared;
    }

    std::shared_ptr<ProfileLock> lock(new ProfileLock());
    const std::filesystem::path path = data_dir / kLockFileName;
    // Never follow a link nor wait on a FIFO someone put in its place.
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
    // A folder the player may read but not write can still hold an existing lock file; saving
    // will then fail and say so on its own.
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) fd = ::open(path.c_str(), O_RDONLY | kFlags);
    if (fd < 0) {
        lock->why_not_ = "cannot open the lock file " + path.string() + ": " + std::strerror(errno);
        return lock;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        lock->in_use_ = error == EWOULDBLOCK;
        lock->why_not_ = error == EWOULDBLOCK ? "in use by another copy of the game" + HolderOf(fd)
                                              : "cannot lock " + path.string() + ": " + std::strerror(error);
        ::close(fd);
        return lock;
    }
    lock->fd_ = fd;
    lock->owner_ = ::getpid();
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);
    if (known) HeldLocks()[id] = lock;
    return lock;
}

ProfileLock::~ProfileLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
