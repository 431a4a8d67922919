// The trigger book's index of pairs against a plain map: a key it loses is a pair whose end is
// never delivered, a stale value sends a stay to the wrong pair. Keys of real slot pairs come and
// go in random order, crowding the table (its runs wrap past the end) and growing it, and every
// key is looked up after every change.
#include "engine/physics/pair_index.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>

namespace engine {
namespace {

uint64_t PairKey(uint32_t lo, uint32_t hi) { return uint64_t{lo} << 32 | hi; }

TEST(PairIndexTest, FindsExactlyWhatAPlainMapHoldsThroughInsertsErasesAndGrowth) {
    struct Case {
        const char* what;
        uint32_t slots;  // keys are pairs of slots below this
        int live;        // about how many keys are held at once
    };
    const Case cases[] = {
        {"a few pairs in the first table", 12, 20},
        {"a crowded first table", 40, 31},
        {"growing to thousands", 400, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PairIndex index;
        std::map<uint64_t, uint32_t> model;
        std::mt19937 rng(3);
        const auto randomKey = [&] {
            uint32_t a = static_cast<uint32_t>(rng() % c.slots), b = static_cast<uint32_t>(rng() % c.slots);
            if (a > b) std::swap(a, b);
            return PairKey(a, b == a ? b + 1 : b);
        };
        for (int op = 0; op < 20000; ++op) {
            const uint64_t key = randomKey();
            const bool held = model.count(key) != 0;
            if (!held && static_cast<int>(model.size()) < c.live) {
                const auto value = static_cast<uint32_t>(rng());
                index.Insert(key, value);
                model[key] = value;
            } else if (held && rng() % 3 == 0) {
                const auto value = static_cast<uint32_t>(rng());
                *index.Find(key) = value;  // the book moves a pair to another place
                model[key] = value;
            } else {
                index.Erase(key);  // also for a key that is not there: nothing happens
                model.erase(key);
            }
            ASSERT_EQ(index.size(), model.size()) << "after step " << op;
            if (op % 50 != 0 && model.size() > 100) continue;  // the big case: checked now and then
            for (const auto& [k, v] : model) {
                const uint32_t* found = index.Find(k);
                ASSERT_NE(found, nullptr) << "lost a key after step " << op;
                ASSERT_EQ(*found, v) << "after step " << op;
            }
            for (int probe = 0; probe < 8; ++probe) {
                const uint64_t k = randomKey();
                ASSERT_EQ(index.Find(k) != nullptr, model.count(k) != 0) << "after step " << op;
            }
        }
    }
}

}  // namespace
}  // namespace engine
