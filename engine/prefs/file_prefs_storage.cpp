#include "engine/prefs/file_prefs_storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <memory>
#include <system_error>

namespace engine {

namespace {

constexpr const char* kFileName = "prefs";
// The one temporary name older versions used for every write.
constexpr const char* kLegacyTempFileName = "prefs.tmp";
// Set aside as "<name>.corrupt-<timestamp>" beside itself.
constexpr const char* kCorruptSuffix = ".corrupt-";

std::string ErrnoText(int error) { return std::strerror(error); }

// Closes a POSIX descriptor on every path out of a function.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closing can report a deferred write error, so the writer checks it.
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// Far above any real profile (a million keys take about 16 MB) and far below what would hurt:
// a link to /dev/zero or a huge stray file is refused instead of read until memory runs out.
constexpr off_t kMaxFileBytes = off_t{256} << 20;

bool WriteAll(int fd, std::string_view bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

// Makes a rename inside `dir` durable. A failure here cannot undo the rename, so it is not fatal.
void SyncFolder(const std::filesystem::path& dir) {
    FileDescriptor fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid()) ::fsync(fd.get());
}

std::string LocalTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Where a save really goes: `path` itself, or the end of its chain of symbolic links, so a
// profile the player linked elsewhere (a synced folder) is updated there and the link stays.
std::filesystem::path FollowLinks(std::filesystem::path path) {
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec)) || ec) return path;
        std::filesystem::path target = std::filesystem::read_symlink(path, ec);
        if (ec) return path;
        path = target.is_absolute() ? target : (path.parent_path() / target).lexically_normal();
    }
    return path;
}

// A temporary named after its writer (process and write), so two writers never share one and
// a clean-up never removes another's.
std::string TempSuffix() {
    static unsigned long writes = 0;
    return ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++writes);
}

// "prefs.tmp" or "prefs.tmp-<process>-<write>"; nothing else in the folder is ours to remove.
bool IsTempName(std::string_view name) {
    if (name == kLegacyTempFileName) return true;
    const std::string_view prefix = ".tmp-";
    if (!name.starts_with(kFileName)) return false;
    name.remove_prefix(std::string_view(kFileName).size());
    if (!name.starts_with(prefix)) return false;
    name.remove_prefix(prefix.size());
    const size_t dash = name.find('-');
    const auto digits = [](std::string_view part) {
        return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    return dash != std::string_view::npos && digits(name.substr(0, dash)) && digits(name.substr(dash + 1));
}

}  // namespace

FilePrefsStorage::FilePrefsStorage(std::filesystem::path data_dir)
    : data_dir_(std::move(data_dir)), file_path_(data_dir_ / kFileName) {}

PrefsLoadResult FilePrefsStorage::Load() {
    PrefsLoadResult result;
    std::error_code ec;
    std::filesystem::create_directories(data_dir_, ec);
    if (ec || !std::filesystem::is_directory(data_dir_, ec)) {
        result.status = PrefsLoadStatus::Unavailable;
        result.reason = ec ? "cannot create the folder: " + ec.message() : "not a folder";
        lock_failure_ = "the folder cannot be used";
        return result;
    }
    lock_ = ProfileLock::Acquire(data_dir_);
    if (lock_->held()) RemoveStaleTemporaries();
    ReadFile(result);
    return result;
}

void FilePrefsStorage::RemoveStaleTemporaries() const {
    // Only the profile's writer gets here, so a temporary in the folder belongs to a writer that
    // is gone: it was killed before its rename, and what it held is not the real state.
    // Error codes throughout (a range-for would throw on a failed step): a folder that cannot be
    // listed just keeps its leftovers.
    std::error_code ec;
    for (std::filesystem::directory_iterator it(data_dir_, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code entry_ec;
        if (IsTempName(it->path().filename().string()) && it->is_regular_file(entry_ec) && !it->is_symlink(entry_ec))
            std::filesystem::remove(it->path(), entry_ec);
    }
}

void FilePrefsStorage::ReadFile(PrefsLoadResult& result) const {
    // Non-blocking, so a FIFO named like the profile cannot hang the start.
    FileDescriptor fd(::open(file_path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    const auto unreadable = [&](std::string reason) {
        result.status = PrefsLoadStatus::Unreadable;
        result.reason = std::move(reason);
        result.bytes.clear();
    };
    if (!fd.valid()) {
        if (errno == ENOENT) {
            result.status = PrefsLoadStatus::Absent;
            return;
        }
        return unreadable("read error: " + ErrnoText(errno));
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return unreadable("read error: " + ErrnoText(errno));
    if (!S_ISREG(info.st_mode)) return unreadable("not a regular file");
    if (info.st_size > kMaxFileBytes) {
        return unreadable("too large (" + std::to_string(info.st_size) + " bytes, the most read is " +
                          std::to_string(kMaxFileBytes) + ")");
    }
    result.bytes.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return unreadable("read error: " + ErrnoText(errno));
        }
        result.bytes.append(buffer, static_cast<size_t>(n));
        // The file may grow while it is read.
        if (result.bytes.size() > static_cast<size_t>(kMaxFileBytes)) return unreadable("too large");
    }
    result.status = PrefsLoadStatus::Read;
}

bool FilePrefsStorage::MayWrite() const { return lock_ && lock_->held(); }

std::string FilePrefsStorage::WhyNotWritable() const {
    if (!lock_) return lock_failure_.empty() ? "not loaded" : lock_failure_;
    return lock_->why_not();
}

PrefsSetAsideResult FilePrefsStorage::SetAside() {
    PrefsSetAsideResult result;
    const std::filesystem::path target = FollowLinks(file_path_);
    const std::filesystem::path folder = target.parent_path();
    const std::string base = target.filename().string() + kCorruptSuffix + LocalTimestamp();
    std::filesystem::path aside = folder / base;
    std::error_code ec;
    // rename() would silently replace an earlier damaged file from the same second.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, ec)); ++n) {
        aside = folder / (base + "-" + std::to_string(n));
    }
    std::filesystem::rename(target, aside, ec);
    if (ec) {
        result.error = ec.message();
        return result;
    }
    SyncFolder(folder);
    result.moved = true;
    result.where = aside.string();
    return result;
}

bool FilePrefsStorage::Save(std::string_view bytes, std::string& error) {
    if (!MayWrite()) {
        error = WhyNotWritable();
        return false;
    }
    const std::filesystem::path target = FollowLinks(file_path_);
    const std::filesystem::path folder = target.parent_path();
    const std::filesystem::path temp_path = folder / (target.filename().string() + TempSuffix());
    // The new file keeps the old one's permissions: a profile the player made private stays so.
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    const mode_t mode = replacing ? (old.st_mode & 07777) : 0644;
    FileDescriptor fd(::open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (!fd.valid()) {
        error = "cannot create " + temp_path.string() + ": " + ErrnoText(errno);
        return false;
    }
    const auto fail = [&](const char* step) {
        error = std::string(step) + ": " + ErrnoText(errno);
        ::unlink(temp_path.c_str());
        return false;
    };
    // The creation mode passed through the umask; the old file's mode is set exactly.
    if (replacing && ::fchmod(fd.get(), mode) != 0) return fail("chmod");
    // The data must be on disk before the rename publishes it, or a power cut could leave the
    // new name pointing at an empty file.
    if (!WriteAll(fd.get(), bytes)) return fail("write");
    if (::fsync(fd.get()) != 0) return fail("fsync");
    if (fd.Close() != 0) return fail("close");
    if (::rename(temp_path.c_str(), target.c_str()) != 0) return fail("rename");
    SyncFolder(folder);
    return true;
}

PrefsStore OpenPrefsFolder(const std::filesystem::path& data_dir) {
    return PrefsStore::Open(std::make_unique<FilePrefsStorage>(data_dir));
}

}  // namespace engine
