/*
 * Drives coroutines from suspension to resumption. An awaiter writes its wait into the routine's
 * promise, NoteWait copies it into the entry, and Resume tests each live entry with Ready and runs
 * those that are due. A routine's body may start or stop others while it runs, so Start and Resume
 * set the running flag around it and look the entry up again by index afterwards. Finish leaves an
 * entry without a handle, which Compact sweeps later.
 */
#include "engine/time/routine_scheduler.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/behaviour.h"
#include "engine/core/program_name.h"
#include "engine/time/time.h"

namespace engine {
namespace {
// Clock values are sums of float frame times; a wait of 0.2 s at 60 fps must not need a 13th frame.
constexpr double kClockSlack = 1e-5;
}  // namespace

void Routine::promise_type::unhandled_exception() noexcept {
    std::fprintf(stderr, "%s: a routine threw an exception\n", ProgramName());
    std::abort();
}

namespace routine_detail {
void SuspendSeconds(Routine::promise_type& p, float seconds, bool scaled) {
    p.wait.kind = scaled ? RoutineWait::Kind::Seconds : RoutineWait::Kind::RealSeconds;
    // At clock 5.0 a wait of 0.2 gives 5.2. Zero or negative seconds are already due, yet still
    // wait for a later frame because of suspendedFrame.
    p.wait.until = (scaled ? Time::time() : Time::unscaledTime()) + seconds;
    p.wait.condition = nullptr;
    p.suspendedFrame = Time::frameCount();
}
void SuspendFrames(Routine::promise_type& p, int frames) {
    p.wait.kind = RoutineWait::Kind::Frames;
    // Called in frame 100, 3 gives frame 103; 0 or less counts as 1 and gives 101.
    p.wait.frame = Time::frameCount() + static_cast<uint64_t>(frames < 1 ? 1 : frames);
    p.wait.condition = nullptr;
    p.suspendedFrame = Time::frameCount();
}
void SuspendUntil(Routine::promise_type& p, std::function<bool()> condition) {
    p.wait.kind = RoutineWait::Kind::Until;
    p.wait.condition = std::move(condition);
    p.suspendedFrame = Time::frameCount();
}
}  // namespace routine_detail

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
}

RoutineId RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    const RoutineId id = nextId_++;
    Entry& entry = entries_.emplace_back();
    entry.owner = &owner;
    entry.handle = h;
    entry.id = id;
    ++owner.routineCount_;
    // For an owner's first routine this insertion is all; otherwise the new one is linked behind
    // the newest so far and takes its place.
    if (auto [newest, first] = newestOf_.try_emplace(&owner, id); !first) {
        if (Entry* before = Find(newest->second)) {
            before->nextOfOwner = id;
            entry.previousOfOwner = before->id;
        }
        newest->second = id;
    }
    // Runs synchronously up to its first wait; the vector may grow meanwhile, so go by index.
    const size_t index = entries_.size() - 1;
    entries_[index].running = true;
    h.resume();
    Entry& e = entries_[index];
    e.running = false;
    // The body may have run to its end or been stopped during this first run; neither leaves a
    // wait to note.
    if (e.stopped || h.done())
        Finish(e);
    else
        NoteWait(e);
    return e.handle ? id : 0;
}

RoutineScheduler::Entry* RoutineScheduler::Find(RoutineId id) {
    if (id == 0) return nullptr;
    // Ids only grow, and the list keeps start order.
    auto at = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const Entry& e, RoutineId wanted) { return e.id < wanted; });
    return at != entries_.end() && at->id == id && at->handle ? &*at : nullptr;
}

// With an owner's routines 3, 7 and 9, removing 7 joins 3 to 9, and removing 9 makes 7 the newest.
// Removing the last one drops the owner's key from the map.
void RoutineScheduler::Unlink(Entry& e) {
    if (Entry* before = Find(e.previousOfOwner)) before->nextOfOwner = e.nextOfOwner;
    if (Entry* after = Find(e.nextOfOwner)) {
        after->previousOfOwner = e.previousOfOwner;
    } else if (e.previousOfOwner) {
        newestOf_[e.owner] = e.previousOfOwner;
    } else {
        newestOf_.erase(e.owner);
    }
    e.previousOfOwner = e.nextOfOwner = 0;
}

void RoutineScheduler::Finish(Entry& e) {
    if (e.handle) {
        Unlink(e);
        e.handle.destroy();
        e.handle = {};
        --e.owner->routineCount_;
        ++finished_;
    }
    e.stopped = true;
}

void RoutineScheduler::Stop(RoutineId id) {
    Entry* e = Find(id);
    if (!e || e->stopped) return;
    // For a running routine this mark is all that happens here; Start or Resume sees it when the
    // body returns.
    e->stopped = true;
    // A routine that stops itself is destroyed once it has suspended again.
    if (!e->running) Finish(*e);
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
    if (owner.routineCount_ == 0) return;
    // In start order, as always, found through the owner's links from its newest. Routines the
    // owner starts meanwhile (a destructor in a routine's frame may) are stopped too.
    RoutineId done = 0;
    std::vector<RoutineId> ids;
    for (;;) {
        ids.clear();
        const auto newest = newestOf_.find(&owner);
        if (newest == newestOf_.end()) return;
        // Gathers newest first, say 9, 7, 3, and the loop below stops them in reverse. With done
        // at 9, the next round takes only later ids. A running routine stays linked after Stop, so
        // without this bound the rounds would never end.
        for (const Entry* e = Find(newest->second); e && e->id > done; e = Find(e->previousOfOwner))
            ids.push_back(e->id);
        if (ids.empty()) return;
        done = ids.front();
        for (auto id = ids.rbegin(); id != ids.rend(); ++id) Stop(*id);
    }
}

void RoutineScheduler::AddInvoke(Behaviour& owner, double due, std::function<void()> call) {
    invokes_.push_back({&owner, due, std::move(call)});
}

void RoutineScheduler::CancelInvokes(const Behaviour& owner) {
    // Marked rather than erased, since a delayed call may cancel others while Resume is walking
    // this list.
    for (auto& p : invokes_)
        if (p.owner == &owner) p.cancelled = true;
}

void RoutineScheduler::NoteWait(Entry& e) {
    const Routine::promise_type& p = e.handle.promise();
    e.kind = p.wait.kind;
    e.suspendedFrame = p.suspendedFrame;
    // The two values share a union, so kind decides which may be read. For Until neither is used.
    if (e.kind == RoutineWait::Kind::Frames)
        e.frame = p.wait.frame;
    else
        e.until = p.wait.until;
}

bool RoutineScheduler::Ready(const Entry& e) const {
    // Resume's loop also reaches routines started during the pass; this keeps them from running on
    // in the same frame.
    if (e.suspendedFrame == Time::frameCount()) return false;
    switch (e.kind) {
        case RoutineWait::Kind::Seconds: return Time::time() + kClockSlack >= e.until;
        case RoutineWait::Kind::RealSeconds: return Time::unscaledTime() + kClockSlack >= e.until;
        case RoutineWait::Kind::Frames: return Time::frameCount() >= e.frame;
        case RoutineWait::Kind::Until: {
            const RoutineWait& w = e.handle.promise().wait;
            return !w.condition || w.condition();
        }
        case RoutineWait::Kind::None: return true;
    }
    return true;
}

void RoutineScheduler::Resume() {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].stopped || entries_[i].running || !entries_[i].handle) continue;
        if (!Ready(entries_[i])) continue;
        Routine::Handle h = entries_[i].handle;
        entries_[i].running = true;
        h.resume();
        Entry& e = entries_[i];
        e.running = false;
        if (e.stopped || h.done())
            Finish(e);
        else
            NoteWait(e);
    }
    for (size_t i = 0; i < invokes_.size(); ++i) {
        if (invokes_[i].cancelled || invokes_[i].due > Time::time() + kClockSlack) continue;
        // Marked and moved out before the call, which may add delayed calls and so reallocate the
        // list.
        invokes_[i].cancelled = true;
        auto call = std::move(invokes_[i].call);
        call();
    }
    Compact();
}

void RoutineScheduler::Compact() {
    // With 100 finished, a list of 300 is swept (400 > 300) but one of 500 is not. Erasing shifts
    // indices, so this runs after both loops of Resume.
    if (finished_ > 64 && finished_ * 4 > entries_.size()) {
        std::erase_if(entries_, [](const Entry& e) { return !e.handle && !e.running; });
        finished_ = 0;
    }
    std::erase_if(invokes_, [](const Pending& p) { return p.cancelled; });
}

}  // namespace engine
