#include "tools/sim/job_pool.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "tools/sim/stop_request.h"

namespace game::sim {
namespace {

constexpr int kStopLookMs = 200;

// A child's answer is a stream of records: the work's index and text length as two 8-byte
// numbers, then the text.
bool WriteAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

struct Reader {
    int fd = -1;
    pid_t pid = -1;
    std::string buffer;
    bool open = true;
};

// Takes every whole record out of the buffer.
void TakeRecords(Reader& r, std::vector<std::string>& outputs, std::vector<bool>& answered) {
    size_t at = 0;
    while (r.buffer.size() - at >= 16) {
        uint64_t index = 0, length = 0;
        std::memcpy(&index, r.buffer.data() + at, 8);
        std::memcpy(&length, r.buffer.data() + at + 8, 8);
        if (r.buffer.size() - at - 16 < length) break;
        if (index < outputs.size()) {
            outputs[index] = r.buffer.substr(at + 16, length);
            answered[index] = true;
        }
        at += 16 + length;
    }
    r.buffer.erase(0, at);
}

}  // namespace

JobResults RunJobs(int jobs, int count, const std::function<std::string(int index)>& work) {
    JobResults result;
    result.outputs.resize(static_cast<size_t>(std::max(count, 0)));
    if (jobs > count) jobs = count;
    if (jobs <= 1) {
        for (int i = 0; i < count && !StopRequested(); ++i) result.outputs[static_cast<size_t>(i)] = work(i);
        return result;
    }
    std::fflush(nullptr);  // nothing buffered is written twice by the children
    std::vector<Reader> readers;
    for (int k = 0; k < jobs; ++k) {
        int fds[2];
        if (pipe(fds) != 0) {
            result.error = std::string("cannot open a pipe: ") + std::strerror(errno);
            break;
        }
        const pid_t pid = fork();
        if (pid < 0) {
            close(fds[0]);
            close(fds[1]);
            result.error = std::string("cannot start a job: ") + std::strerror(errno);
            break;
        }
        if (pid == 0) {
            close(fds[0]);
            for (const Reader& other : readers) close(other.fd);
            bool ok = true;
            for (int i = k; i < count && ok && !StopRequested(); i += jobs) {
                const std::string text = work(i);
                const uint64_t header[2] = {static_cast<uint64_t>(i), text.size()};
                ok = WriteAll(fds[1], header, sizeof header) && WriteAll(fds[1], text.data(), text.size());
            }
            close(fds[1]);
            std::fflush(nullptr);
            _exit(ok ? 0 : 1);
        }
        close(fds[1]);
        readers.push_back({fds[0], pid, {}, true});
    }
    std::vector<bool> answered(result.outputs.size(), false);
    std::vector<pollfd> polls;
    bool stop_passed_on = false;
    while (true) {
        polls.clear();
        for (const Reader& r : readers)
            if (r.open) polls.push_back({r.fd, POLLIN, 0});
        if (polls.empty()) break;
        // A stop signal sent to this process alone goes on to the jobs, which stop before their
        // next piece of work. The wait wakes up now and then to look, as the signal may come
        // between two waits.
        if (StopRequested() && !stop_passed_on) {
            stop_passed_on = true;
            for (const Reader& r : readers) kill(r.pid, StopSignal());
        }
        if (poll(polls.data(), polls.size(), kStopLookMs) < 0) {
            if (errno == EINTR) continue;
            result.error = std::string("cannot wait for the jobs: ") + std::strerror(errno);
            break;
        }
        for (Reader& r : readers) {
            if (!r.open) continue;
            char chunk[65536];
            const auto it = std::find_if(polls.begin(), polls.end(), [&](const pollfd& p) { return p.fd == r.fd; });
            if (it == polls.end() || it->revents == 0) continue;
            const ssize_t n = read(r.fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                r.open = false;
                close(r.fd);
                continue;
            }
            r.buffer.append(chunk, static_cast<size_t>(n));
            TakeRecords(r, result.outputs, answered);
        }
    }
    for (Reader& r : readers) {
        if (r.open) close(r.fd);
        int status = 0;
        while (waitpid(r.pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    // Work left undone because a stop was asked for stays empty, and is no fault.
    if (StopRequested()) return result;
    // Work never handed to a child (one could not be started) runs here.
    for (int i = 0; i < count; ++i)
        if (!answered[static_cast<size_t>(i)] && static_cast<int>(readers.size()) <= i % jobs) {
            result.outputs[static_cast<size_t>(i)] = work(i);
            answered[static_cast<size_t>(i)] = true;
        }
    const auto missing = std::count(answered.begin(), answered.end(), false);
    if (missing > 0 && result.error.empty())
        result.error = std::to_string(missing) + " pieces of work got no answer (a job died)";
    return result;
}

}  // namespace game::sim
