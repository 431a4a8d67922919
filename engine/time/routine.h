#pragma once
// Timed routines: C++20 coroutines owned by the behaviour that started them.
//
//   Routine UnitFightManager::AttackCD(float time) {
//       co_await WaitSeconds(time);   // seconds of scaled game time
//       attackCD = false;
//   }
//   StartRoutine(AttackCD(AttackSpeed));
//
// A routine runs synchronously until its first wait, and never resumes in the frame in which
// it suspended. Stopping a routine destroys its frame (locals are destroyed, nothing after the
// wait runs).
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class Behaviour;

struct RoutineWait {
    enum class Kind : uint8_t { None, Seconds, RealSeconds, Frames, Until };
    Kind kind = Kind::None;
    double until = 0;          // clock value for Seconds (scaled) and RealSeconds (unscaled)
    uint64_t frame = 0;        // frame number for Frames
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        uint64_t suspendedFrame = 0;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;  // game code does not throw: abort loudly
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

namespace routine_detail {
// Fills the promise's wait; the clocks come from the running engine.
void SuspendSeconds(Routine::promise_type& p, float seconds, bool scaled);
void SuspendFrames(Routine::promise_type& p, int frames);
void SuspendUntil(Routine::promise_type& p, std::function<bool()> condition);
}  // namespace routine_detail

// Waits seconds of scaled game time: pause (time scale 0) holds it, slow motion stretches it.
struct WaitSeconds {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { routine_detail::SuspendSeconds(h.promise(), seconds, true); }
    void await_resume() const noexcept {}
};

// Waits seconds of unscaled time (interface animation that must run while paused).
struct WaitRealSeconds {
    float seconds;
    explicit WaitRealSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { routine_detail::SuspendSeconds(h.promise(), seconds, false); }
    void await_resume() const noexcept {}
};

// Waits the given number of frame ticks (1 = resume on the next frame).
struct WaitFrames {
    int frames;
    explicit WaitFrames(int n = 1) : frames(n) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { routine_detail::SuspendFrames(h.promise(), frames); }
    void await_resume() const noexcept {}
};

// Waits until the condition holds, checked once per frame (an asynchronous operation's done flag).
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return condition && condition(); }
    void await_suspend(Routine::Handle h) { routine_detail::SuspendUntil(h.promise(), std::move(condition)); }
    void await_resume() const noexcept {}
};

using RoutineId = uint64_t;  // 0 = none

}  // namespace engine
