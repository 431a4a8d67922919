#include "engine/prefs/prefs_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

#include "engine/prefs/saturating_add.h"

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

bool WriteAll(int fd, const std::string& bytes) {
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

bool SameValue(const PrefsValue& a, const PrefsValue& b) {
    if (a.index() != b.index()) return false;
    // Bit comparison so that rewriting a NaN counts as unchanged and -0.0 vs 0.0 as a change.
    if (const auto* fa = std::get_if<float>(&a)) return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}

}  // namespace

PrefsStore PrefsStore::Open(std::filesystem::path data_dir) {
    PrefsStore store;
    store.data_dir_ = std::move(data_dir);
    store.file_path_ = store.data_dir_ / kFileName;
    store.Load();
    return store;
}

PrefsStore PrefsStore::InMemory() { return PrefsStore(); }

int32_t PrefsStore::GetInt(std::string_view key) const {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return 0;
    const auto* value = std::get_if<int32_t>(&it->second);
    return value ? *value : 0;
}

float PrefsStore::GetFloat(std::string_view key) const {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return 0.0f;
    const auto* value = std::get_if<float>(&it->second);
    return value ? *value : 0.0f;
}

std::string PrefsStore::GetString(std::string_view key) const {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return {};
    const auto* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string();
}

void PrefsStore::SetInt(std::string_view key, int32_t value) { Store(key, PrefsValue{value}); }
void PrefsStore::SetFloat(std::string_view key, float value) { Store(key, PrefsValue{value}); }
void PrefsStore::SetString(std::string_view key, std::string_view value) { Store(key, PrefsValue{std::string(value)}); }

int32_t PrefsStore::AddInt(std::string_view key, int32_t amount) {
    const int32_t sum = SaturatingAdd(GetInt(key), amount);
    SetInt(key, sum);
    return sum;
}

void PrefsStore::Store(std::string_view key, PrefsValue value) {
    const auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_.emplace(std::string(key), std::move(value));
        dirty_ = true;
    } else if (!SameValue(it->second, value)) {
        // Behaviours rewrite the same value often; only a real change costs a file write.
        it->second = std::move(value);
        dirty_ = true;
    }
    if (write_observer_) write_observer_(key);
}

void PrefsStore::Load() {
    std::error_code ec;
    std::filesystem::create_directories(data_dir_, ec);
    if (ec) {
        // Reads find nothing and every flush will fail and say so; the game still runs.
        load_problem_ = PrefsProblem::IoError;
        load_reason_ = "cannot create folder: " + ec.message();
        std::fprintf(stderr, "lanebound: preferences folder %s could not be created (%s); progress will not be saved\n",
                     data_dir_.c_str(), ec.message().c_str());
        std::fflush(stderr);
        return;
    }
    // A temporary left by a flush that was interrupted is never the real state.
    std::filesystem::remove(data_dir_ / kTempFileName, ec);

    std::string bytes;
    std::string read_error;
    switch (ReadWholeFile(file_path_, bytes, read_error)) {
        case ReadOutcome::Missing:
            return;  // first launch
        case ReadOutcome::Failed:
            SetAsideUnreadableFile(PrefsProblem::IoError, "read error: " + read_error);
            return;
        case ReadOutcome::Read:
            break;
    }
    PrefsDecodeResult decoded = DecodePrefsFile(bytes);
    if (decoded.problem != PrefsProblem::None) {
        SetAsideUnreadableFile(decoded.problem, std::move(decoded.reason));
        return;
    }
    entries_ = std::move(decoded.entries);
}

void PrefsStore::SetAsideUnreadableFile(PrefsProblem problem, std::string reason) {
    load_problem_ = problem;
    load_reason_ = std::move(reason);
    entries_.clear();

    const std::string base = std::string(kCorruptPrefix) + LocalTimestamp();
    std::filesystem::path target = data_dir_ / base;
    std::error_code ec;
    // rename() would silently replace an earlier damaged file from the same second.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(target, ec)); ++n) {
        target = data_dir_ / (base + "-" + std::to_string(n));
    }
    std::filesystem::rename(file_path_, target, ec);
    if (ec) {
        // Saving now would overwrite the only copy of the player's progress; keep hands off it.
        writable_ = false;
        std::fprintf(stderr,
                     "lanebound: preferences file %s could not be read (%s) and could not be moved aside (%s); "
                     "starting fresh without saving\n",
                     file_path_.c_str(), load_reason_.c_str(), ec.message().c_str());
    } else {
        moved_aside_path_ = target;
        SyncFolder(data_dir_);
        // The next flush writes a valid empty file so the damaged one is not met again.
        dirty_ = true;
        std::fprintf(stderr, "lanebound: preferences file %s could not be read (%s); moved to %s; starting fresh\n",
                     file_path_.c_str(), load_reason_.c_str(), target.c_str());
    }
    std::fflush(stderr);
}

bool PrefsStore::Flush() {
    if (!dirty_) return true;
    if (file_path_.empty()) {
        dirty_ = false;
        return true;
    }
    if (!writable_) {
        last_flush_error_ = "saving is off: an unreadable file is in the way";
        return false;
    }
    std::string error;
    if (!WriteFile(EncodePrefsFile(entries_), error)) {
        last_flush_error_ = error;
        // The frame loop flushes every frame; one line per run of failures, not one per frame.
        if (!flush_failing_) {
            std::fprintf(stderr, "lanebound: could not save preferences to %s (%s); will keep trying\n",
                         file_path_.c_str(), error.c_str());
            std::fflush(stderr);
        }
        flush_failing_ = true;
        return false;
    }
    dirty_ = false;
    flush_failing_ = false;
    last_flush_error_.clear();
    return true;
}

bool PrefsStore::WriteFile(const std::string& bytes, std::string& error) const {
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

}  // namespace engine
