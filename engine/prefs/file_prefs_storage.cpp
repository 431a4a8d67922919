#include "engine/prefs/file_prefs_storage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <memory>
#include <system_error>

namespace engine {

namespace {

constexpr const char* kFileName = "prefs";
constexpr const char* kTempFileName = "prefs.tmp";
constexpr const char* kCorruptPrefix = "prefs.corrupt-";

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

enum class ReadOutcome { Read, Missing, Failed };

ReadOutcome ReadWholeFile(const std::filesystem::path& path, std::string& bytes, std::string& error) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) {
        if (errno == ENOENT) return ReadOutcome::Missing;
        error = ErrnoText(errno);
        return ReadOutcome::Failed;
    }
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n == 0) return ReadOutcome::Read;
        if (n < 0) {
            if (errno == EINTR) continue;
            error = ErrnoText(errno);
            return ReadOutcome::Failed;
        }
        bytes.append(buffer, static_cast<size_t>(n));
    }
}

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

}  // namespace

FilePrefsStorage::FilePrefsStorage(std::filesystem::path data_dir)
    : data_dir_(std::move(data_dir)), file_path_(data_dir_ / kFileName) {}

PrefsLoadResult FilePrefsStorage::Load() {
    PrefsLoadResult result;
    std::error_code ec;
    std::filesystem::create_directories(data_dir_, ec);
    if (ec) {
        result.status = PrefsLoadStatus::Unavailable;
        result.reason = "cannot create folder " + data_dir_.string() + ": " + ec.message();
        return result;
    }
    // A temporary left by a flush that was interrupted is never the real state.
    std::filesystem::remove(data_dir_ / kTempFileName, ec);

    std::string error;
    switch (ReadWholeFile(file_path_, result.bytes, error)) {
        case ReadOutcome::Missing:
            result.status = PrefsLoadStatus::Absent;
            break;
        case ReadOutcome::Failed:
            result.status = PrefsLoadStatus::Unreadable;
            result.reason = "read error: " + error;
            result.bytes.clear();
            break;
        case ReadOutcome::Read:
            result.status = PrefsLoadStatus::Read;
            break;
    }
    return result;
}

PrefsSetAsideResult FilePrefsStorage::SetAside() {
    PrefsSetAsideResult result;
    const std::string base = std::string(kCorruptPrefix) + LocalTimestamp();
    std::filesystem::path target = data_dir_ / base;
    std::error_code ec;
    // rename() would silently replace an earlier damaged file from the same second.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(target, ec)); ++n) {
        target = data_dir_ / (base + "-" + std::to_string(n));
    }
    std::filesystem::rename(file_path_, target, ec);
    if (ec) {
        result.error = ec.message();
        return result;
    }
    SyncFolder(data_dir_);
    result.moved = true;
    result.where = target.string();
    return result;
}

bool FilePrefsStorage::Save(std::string_view bytes, std::string& error) {
    const std::filesystem::path temp_path = data_dir_ / kTempFileName;
    FileDescriptor fd(::open(temp_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!fd.valid()) {
        error = "cannot create " + temp_path.string() + ": " + ErrnoText(errno);
        return false;
    }
    const auto fail = [&](const char* step) {
        error = std::string(step) + ": " + ErrnoText(errno);
        ::unlink(temp_path.c_str());
        return false;
    };
    // The data must be on disk before the rename publishes it, or a power cut could leave the
    // new name pointing at an empty file.
    if (!WriteAll(fd.get(), bytes)) return fail("write");
    if (::fsync(fd.get()) != 0) return fail("fsync");
    if (fd.Close() != 0) return fail("close");
    if (::rename(temp_path.c_str(), file_path_.c_str()) != 0) return fail("rename");
    SyncFolder(data_dir_);
    return true;
}

PrefsStore OpenPrefsFolder(const std::filesystem::path& data_dir) {
    return PrefsStore::Open(std::make_unique<FilePrefsStorage>(data_dir));
}

}  // namespace engine
