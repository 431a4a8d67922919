/*
 * Files boxes by slot in a sparse grid of square cells, so nearby boxes can be found by looking up
 * cells. A box that would cover too many cells goes to one wide list instead. Each entry remembers
 * the cells it was filed under, which Unfile needs to take it out again, and live slots that are
 * added, refiled or touched are collected in moved_.
 */
#include "engine/physics/broad_phase.h"

#include <algorithm>
#include <cmath>

namespace engine {

int32_t BroadPhase::CellOf(float v) {
    // Far-away (or non-finite) boxes share the outermost cells rather than overflow.
    constexpr float kLimit = 1 << 30;
    const float c = std::floor(v * (1.0f / kCell));  // a power of two: the same as dividing
    // Written as a negation so that NaN, which fails the comparison, also ends up here in the
    // lowest cell.
    if (!(c > -kLimit)) return -(1 << 30);
    if (!(c < kLimit)) return 1 << 30;
    return static_cast<int32_t>(c);
}

BroadPhase::Range BroadPhase::RangeOf(const BoundingBox& box) {
    return {CellOf(box.lower.x), CellOf(box.lower.y), CellOf(box.upper.x), CellOf(box.upper.y)};
}

// Unfile empties cells without erasing them, so an empty list counts as no cell.
const std::vector<int32_t>* BroadPhase::CellAt(int32_t x, int32_t y) const {
    auto it = cells_.find(Key(x, y));
    return it == cells_.end() || it->second.empty() ? nullptr : &it->second;
}

void BroadPhase::File(int32_t slot) {
    Entry& e = entries_[static_cast<size_t>(slot)];
    e.cells = RangeOf(e.fat);
    e.wide = e.cells.count() > kMaxCells;
    if (e.wide) {
        wide_.push_back(slot);
        return;
    }
    for (int32_t x = e.cells.x0; x <= e.cells.x1; ++x)
        for (int32_t y = e.cells.y0; y <= e.cells.y1; ++y) cells_[Key(x, y)].push_back(slot);
}

void BroadPhase::Unfile(int32_t slot) {
    Entry& e = entries_[static_cast<size_t>(slot)];
    // Fills the gap with the last slot, so the order within a list is not kept.
    auto drop = [slot](std::vector<int32_t>& list) {
        auto it = std::find(list.begin(), list.end(), slot);
        if (it == list.end()) return;
        *it = list.back();
        list.pop_back();
    };
    if (e.wide) {
        drop(wide_);
        return;
    }
    for (int32_t x = e.cells.x0; x <= e.cells.x1; ++x)
        for (int32_t y = e.cells.y0; y <= e.cells.y1; ++y)
            if (auto it = cells_.find(Key(x, y)); it != cells_.end()) drop(it->second);
}

void BroadPhase::MarkMoved(int32_t slot) {
    Entry& e = entries_[static_cast<size_t>(slot)];
    if (e.moved) return;
    e.moved = true;
    moved_.push_back(slot);
}

void BroadPhase::Add(int32_t slot, const BoundingBox& fat) {
    if (static_cast<size_t>(slot) >= entries_.size()) entries_.resize(static_cast<size_t>(slot) + 1);
    // Without this removal a slot added again would stay in its old cells and count twice.
    if (entries_[static_cast<size_t>(slot)].live) Remove(slot);
    // Fetched after the resize, which may move the entries.
    Entry& e = entries_[static_cast<size_t>(slot)];
    e.fat = fat;
    e.live = true;
    ++live_;
    File(slot);
    MarkMoved(slot);
}

void BroadPhase::Remove(int32_t slot) {
    if (!Has(slot)) return;
    Unfile(slot);
    Entry& e = entries_[static_cast<size_t>(slot)];
    e.live = false;
    // moved_ is not searched, so it may still list the slot.
    e.moved = false;
    --live_;
}

void BroadPhase::Refile(int32_t slot, const BoundingBox& fat) {
    if (!Has(slot)) return;
    Entry& e = entries_[static_cast<size_t>(slot)];
    const Range was = e.cells;
    const bool wasWide = e.wide;
    e.fat = fat;
    // Most re-filed boxes stay in the cells they were in: nothing to change there.
    const Range now = RangeOf(fat);
    if (wasWide || now.count() > kMaxCells || now.x0 != was.x0 || now.y0 != was.y0 || now.x1 != was.x1 ||
        now.y1 != was.y1) {
        // Unfile still reads the old range from e.cells; File then overwrites it.
        Unfile(slot);
        File(slot);
    }
    MarkMoved(slot);
}

void BroadPhase::Touch(int32_t slot) {
    if (Has(slot)) MarkMoved(slot);
}

}  // namespace engine
