#pragma once
// Runs every routine and delayed call of the process. Routines belong to behaviours; a routine
// whose owner stops it or goes away is destroyed, never resumed.
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/time/routine.h"

namespace engine {

class Behaviour;

class RoutineScheduler {
public:
    ~RoutineScheduler();
    RoutineId Start(Behaviour& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Behaviour& owner);
    void AddInvoke(Behaviour& owner, double due, std::function<void()> call);
    void CancelInvokes(const Behaviour& owner);
    // Frame step 5: resumes every routine whose wait is over, then due delayed calls.
    void Resume();
    size_t waitingCount() const { return entries_.size() - finished_; }

private:
    struct Entry {
        Behaviour* owner = nullptr;
        Routine::Handle handle;
        RoutineId id = 0;
        bool running = false;
        bool stopped = false;
        // A copy of the routine's wait, taken each time it suspends, so the frame's pass decides
        // who is due from this list alone instead of visiting every routine's frame in the heap
        // (a condition wait still asks its routine).
        RoutineWait::Kind kind = RoutineWait::Kind::None;
        uint64_t suspendedFrame = 0;
        union {
            uint64_t frame = 0;  // Kind::Frames
            double until;        // Kind::Seconds, Kind::RealSeconds
        };
        // While it has a frame: its owner's routines started just before and after it (0: none).
        RoutineId previousOfOwner = 0;
        RoutineId nextOfOwner = 0;
    };
    struct Pending {
        Behaviour* owner;
        double due;
        std::function<void()> call;
        bool cancelled = false;
    };
    bool Ready(const Entry& e) const;
    // The entry of a routine that still has a frame, or null.
    Entry* Find(RoutineId id);
    // Takes a routine that is ending out of its owner's links.
    void Unlink(Entry& e);
    static void NoteWait(Entry& e);
    void Finish(Entry& e);
    void Compact();

    // In start order, so by id. A finished routine leaves its entry behind (no handle) until
    // such entries are a good part of the list: with thousands of units some end every frame,
    // and sweeping the whole list each time would cost more than skipping them.
    std::vector<Entry> entries_;
    size_t finished_ = 0;
    // Per owner with routines that still have a frame, the newest of them. Each one is linked
    // to its owner's routines started before and after it (Entry::previousOfOwner and
    // nextOfOwner), so stopping them all never searches the whole list. Kept here rather than
    // in every behaviour: few behaviours ever start a routine.
    std::unordered_map<const Behaviour*, RoutineId> newestOf_;
    std::vector<Pending> invokes_;
    RoutineId nextId_ = 1;
};

}  // namespace engine
