/*
 * Folds a frame's raw finger events into the static touch list that callers read. BeginFrame first
 * ages the touches of the last frame, then applies the new events in order, so an event can
 * override the aged phase. A lifted finger stays listed as Ended for one frame and is erased by
 * the next call.
 */
#include "engine/input/input.h"

#include <algorithm>

namespace engine {

void Input::BeginFrame(const std::vector<FingerEvent>& events, bool backPressed, bool suspended) {
    backPressed_ = backPressed;
    suspended_ = suspended;
    // Fingers that ended last frame are gone; the rest are stationary unless they move now.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = t.releasePending ? TouchPhase::Ended : TouchPhase::Stationary;
        t.releasePending = false;
        t.deltaPosition = {};
    }
    for (const FingerEvent& e : events) {
        auto it = std::find_if(touches_.begin(), touches_.end(),
                               [&](const Touch& t) { return t.fingerId == e.fingerId; });
        switch (e.kind) {
            case FingerEvent::Kind::Down:
                if (it == touches_.end()) {
                    touches_.push_back({e.fingerId, e.position, {}, TouchPhase::Began});
                } else {
                    // A repeated Down only moves the listed touch, so a finger never has two.
                    it->position = e.position;
                }
                break;
            case FingerEvent::Kind::Move:
                if (it != touches_.end()) {
                    // Several moves in a frame add up: from x 10, moves to 13 and 18 give 3 + 5 =
                    // 8.
                    it->deltaPosition = it->deltaPosition + (e.position - it->position);
                    it->position = e.position;
                    // A finger that lands and moves in one frame still reads as Began.
                    if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
                }
                break;
            case FingerEvent::Kind::Up:
                if (it != touches_.end()) {
                    it->position = e.position;
                    // A tap that begins and ends in one frame shows as begun now, ended next frame.
                    if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Ended;
                    else it->releasePending = true;
                }
                break;
        }
    }
}

void Input::Reset() {
    touches_.clear();
    backPressed_ = false;
    suspended_ = false;
}

}  // namespace engine
