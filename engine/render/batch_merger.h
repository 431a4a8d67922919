#pragma once
// Orders a frame's world quads into as few runs of one atlas as it can without changing the
// picture. Sorting far to near interleaves atlases (a unit's swing trail lives in another atlas
// than its body), and every change of atlas is one more draw call for the backend. A quad may
// move earlier, past quads it does not overlap, into the last run of its own atlas: blending
// order only matters where quads cover the same pixels, so the result is pixel for pixel the same.
// Quads that overlap keep their order. Plain logic over boxes, so the tests check it directly.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace engine {

class BatchMerger {
public:
    // How many runs back a quad looks for one of its atlas, and how many quads of one run in its
    // way it checks one by one before it stays where it is: the work stays bounded in a crowd.
    static constexpr size_t kRunsBack = 8;
    static constexpr size_t kQuadsChecked = 96;

    // `order`: indexes into `quads` (which are in draw order), in the merged order. `margin`:
    // how far apart (in the quads' units) two boxes must be to count as not overlapping.
    void Order(const std::vector<DrawQuad>& quads, float margin, std::vector<uint32_t>& order) {
        boxes_.clear();
        for (Run& r : runs_) r.members.clear();
        used_ = 0;
        for (uint32_t i = 0; i < quads.size(); ++i) {
            const Box box = BoxOf(quads[i], margin);
            boxes_.push_back(box);
            Run* home = nullptr;
            for (size_t back = 0; back < std::min(used_, kRunsBack); ++back) {
                Run& r = runs_[used_ - 1 - back];
                if (r.atlas != quads[i].atlas) continue;
                if (ClearOfRunsAfter(box, used_ - back)) home = &r;
                break;
            }
            if (!home) home = &NewRun(quads[i].atlas);
            home->members.push_back(i);
            home->bounds = home->members.size() == 1 ? box : Union(home->bounds, box);
        }
        order.clear();
        for (size_t r = 0; r < used_; ++r) order.insert(order.end(), runs_[r].members.begin(), runs_[r].members.end());
    }

private:
    struct Box {
        Vec2 min, max;
    };
    struct Run {
        int atlas = 0;
        Box bounds;
        std::vector<uint32_t> members;  // in draw order
    };

    static Box BoxOf(const DrawQuad& q, float margin) {
        Vec2 lo = q.corners[0], hi = q.corners[0];
        for (const Vec2& p : q.corners) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        return {{lo.x - margin, lo.y - margin}, {hi.x + margin, hi.y + margin}};
    }
    static Box Union(const Box& a, const Box& b) {
        return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)},
                {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
    }
    // Written so that a box with a NaN in it overlaps everything: such a quad never moves.
    static bool Overlap(const Box& a, const Box& b) {
        return !(a.max.x < b.min.x || b.max.x < a.min.x || a.max.y < b.min.y || b.max.y < a.min.y);
    }
    // Whether `box` overlaps no quad of the runs from `first` on.
    bool ClearOfRunsAfter(const Box& box, size_t first) const {
        for (size_t r = first; r < used_; ++r) {
            const Run& run = runs_[r];
            if (!Overlap(run.bounds, box)) continue;
            if (run.members.size() > kQuadsChecked) return false;
            for (uint32_t m : run.members)
                if (Overlap(boxes_[m], box)) return false;
        }
        return true;
    }
    Run& NewRun(int atlas) {
        if (used_ == runs_.size()) runs_.emplace_back();
        Run& r = runs_[used_++];
        r.atlas = atlas;
        r.members.clear();
        return r;
    }

    std::vector<Box> boxes_;
    std::vector<Run> runs_;  // the first used_ are this frame's; the rest keep their capacity
    size_t used_ = 0;
};

}  // namespace engine
