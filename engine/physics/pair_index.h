#pragma once
// Engine-internal: where each touching pair sits in the trigger book, by the pair's key.
//
// One flat table with open addressing: a look-up reads one slot, usually in one cache line,
// where a node-based map reads a bucket, then a node somewhere in the heap. A big fight looks
// pairs up every step (every begin and end of a touch, every pair that moves in the book).
// Keys are any value but kEmpty; the table stays at most half full.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class PairIndex {
public:
    static constexpr uint64_t kEmpty = ~uint64_t{0};

    // The value stored for key, or null.
    uint32_t* Find(uint64_t key) {
        if (slots_.empty()) return nullptr;
        for (size_t i = Home(key);; i = Next(i)) {
            Slot& s = slots_[i];
            if (s.key == key) return &s.value;
            if (s.key == kEmpty) return nullptr;
        }
    }
    // Stores value for key, which must not be there yet.
    void Insert(uint64_t key, uint32_t value) {
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        size_t i = Home(key);
        while (slots_[i].key != kEmpty) i = Next(i);
        slots_[i] = {key, value};
        ++count_;
    }
    // Removes key if it is there. The entries after it in its run move back, so every key stays
    // reachable from its home slot without markers left behind.
    void Erase(uint64_t key) {
        if (slots_.empty()) return;
        size_t hole = Home(key);
        while (slots_[hole].key != key) {
            if (slots_[hole].key == kEmpty) return;
            hole = Next(hole);
        }
        for (size_t i = Next(hole); slots_[i].key != kEmpty; i = Next(i)) {
            // An entry may fill the hole unless its home lies after the hole, up to itself.
            const size_t home = Home(slots_[i].key);
            const bool homeBetween = hole <= i ? (hole < home && home <= i) : (hole < home || home <= i);
            if (homeBetween) continue;
            slots_[hole] = slots_[i];
            hole = i;
        }
        slots_[hole].key = kEmpty;
        --count_;
    }
    size_t size() const { return count_; }

private:
    struct Slot {
        uint64_t key = kEmpty;
        uint32_t value = 0;
    };

    size_t Home(uint64_t key) const {
        // Fibonacci hashing: the key's bits spread over the top bits, which pick the slot.
        return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
    }
    size_t Next(size_t i) const { return (i + 1) & (slots_.size() - 1); }
    void Grow() {
        std::vector<Slot> old;
        old.swap(slots_);
        const size_t capacity = old.empty() ? 64 : old.size() * 2;
        slots_.assign(capacity, Slot{});
        shift_ = 64;
        for (size_t c = capacity; c > 1; c >>= 1) --shift_;
        count_ = 0;
        for (const Slot& s : old)
            if (s.key != kEmpty) Insert(s.key, s.value);
    }

    std::vector<Slot> slots_;
    size_t count_ = 0;
    int shift_ = 64;
};

}  // namespace engine
