#pragma once
// Engine-internal: which shapes' fat boxes meet, on a uniform grid.
//
// Each shape (by its slot in the physics world) has a fat box somewhat larger than the shape,
// kept until the shape leaves it (see fat_box.h). A box is filed in every grid cell it
// covers; a box covering more than kMaxCells cells (a shape of a huge size or scale) is kept on a
// list of its own that every query looks through. A new, re-filed or touched box is "moved": the
// next FindPairs reports each pair of a moved box with any box it overlaps, once.
//
// Units fight along lanes at an even density, so a cell holds a handful of boxes whatever the
// number of units: filing a box, finding its pairs and answering a point query cost the same
// with 100 units as with 5,000 (a tree's cost grows with its depth, and its nodes are spread
// over more memory the bigger it is).
#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/physics/bounding_box.h"

namespace engine {

class BroadPhase {
public:
    static constexpr float kCell = 2.0f;      // world units a side
    static constexpr int64_t kMaxCells = 64;  // beyond that a box is on the wide list

    void Add(int32_t slot, const BoundingBox& fat);
    void Remove(int32_t slot);
    // The slot's box becomes `fat` (and counts as moved).
    void Refile(int32_t slot, const BoundingBox& fat);
    // Counts as moved without changing: its pairs are looked for again.
    void Touch(int32_t slot);
    bool Has(int32_t slot) const {
        return slot >= 0 && static_cast<size_t>(slot) < entries_.size() && entries_[static_cast<size_t>(slot)].live;
    }
    const BoundingBox& FatBox(int32_t slot) const { return entries_[static_cast<size_t>(slot)].fat; }

    // Calls pair(a, b) for every moved box and every box it overlaps (each pair once, a < b),
    // then clears the moves. pair must not change the broad-phase.
    template <class F>
    void FindPairs(F&& pair);
    // Calls hit(slot) for every box overlapping `box` (once each).
    template <class F>
    void Query(const BoundingBox& box, F&& hit) const;

    size_t size() const { return live_; }

private:
    struct Range {
        int32_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // cells, inclusive
        int64_t count() const { return (int64_t{x1} - x0 + 1) * (int64_t{y1} - y0 + 1); }
    };
    struct Entry {
        BoundingBox fat;
        Range cells;
        bool live = false;
        bool wide = false;
        bool moved = false;
    };

    static int32_t CellOf(float v);
    static Range RangeOf(const BoundingBox& box);
    static uint64_t Key(int32_t x, int32_t y) {
        return uint64_t{static_cast<uint32_t>(x)} << 32 | static_cast<uint32_t>(y);
    }
    void File(int32_t slot);
    void Unfile(int32_t slot);
    void MarkMoved(int32_t slot);
    const std::vector<int32_t>* CellAt(int32_t x, int32_t y) const;
    // Whether a pair of overlapping boxes filed over cells ra and rb, met in cell (x, y), is
    // reported there: in the cell of the lower corner of where they overlap, so a pair sharing
    // several cells counts once. (A cell grows with the coordinate, so the corner's cell is the
    // larger of the boxes' first cells.)
    static bool Owns(const Range& ra, const Range& rb, int32_t x, int32_t y) {
        return x == std::max(ra.x0, rb.x0) && y == std::max(ra.y0, rb.y0);
    }

    std::vector<Entry> entries_;                       // by slot
    std::unordered_map<uint64_t, std::vector<int32_t>> cells_;  // cell -> slots filed there
    std::vector<int32_t> wide_;
    std::vector<int32_t> moved_;
    size_t live_ = 0;
};

template <class F>
void BroadPhase::FindPairs(F&& pair) {
    for (int32_t m : moved_) {
        Entry& e = entries_[static_cast<size_t>(m)];
        if (!e.live || !e.moved) continue;  // gone since, or already done (listed twice)
        e.moved = false;
        // Both moved: reported by the one done first, which has cleared its flag by then.
        auto meet = [&](int32_t other) {
            if (other == m) return;
            const Entry& o = entries_[static_cast<size_t>(other)];
            if (o.moved || !Overlap(e.fat, o.fat)) return;
            pair(std::min(m, other), std::max(m, other));
        };
        if (e.wide) {
            for (size_t s = 0; s < entries_.size(); ++s)
                if (entries_[s].live) meet(static_cast<int32_t>(s));
            continue;
        }
        for (int32_t x = e.cells.x0; x <= e.cells.x1; ++x)
            for (int32_t y = e.cells.y0; y <= e.cells.y1; ++y)
                if (const std::vector<int32_t>* cell = CellAt(x, y))
                    for (int32_t other : *cell) {
                        const Entry& o = entries_[static_cast<size_t>(other)];
                        if (Owns(e.cells, o.cells, x, y)) meet(other);
                    }
        for (int32_t other : wide_) meet(other);
    }
    moved_.clear();
}

template <class F>
void BroadPhase::Query(const BoundingBox& box, F&& hit) const {
    const Range r = RangeOf(box);
    if (r.count() > kMaxCells) {
        for (size_t s = 0; s < entries_.size(); ++s)
            if (entries_[s].live && Overlap(entries_[s].fat, box)) hit(static_cast<int32_t>(s));
        return;
    }
    for (int32_t x = r.x0; x <= r.x1; ++x)
        for (int32_t y = r.y0; y <= r.y1; ++y)
            if (const std::vector<int32_t>* cell = CellAt(x, y))
                for (int32_t s : *cell) {
                    const Entry& e = entries_[static_cast<size_t>(s)];
                    if (Overlap(e.fat, box) && Owns(e.cells, r, x, y)) hit(s);
                }
    for (int32_t s : wide_)
        if (Overlap(entries_[static_cast<size_t>(s)].fat, box)) hit(s);
}

}  // namespace engine
