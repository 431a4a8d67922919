/*
 * Each draw takes the front of its own kind's script queue, or, when that is empty, goes to the
 * shared generator. A scripted draw leaves the generator where it was.
 */
#include "engine/core/random.h"

#include <algorithm>

#include "engine/core/random_draws.h"

namespace engine {

std::mt19937_64& Random::engine() {
    // Built on first use with a fixed seed, so runs without Seed repeat one sequence.
    static std::mt19937_64 source{0x1a2eb0u};
    return source;
}

void Random::Seed(uint64_t seed) { engine().seed(seed); }

int Random::Range(int min, int max) {
    // An empty range uses up no scripted value.
    if (max <= min) return min;
    if (!scriptedInts_.empty()) {
        const int v = scriptedInts_.front();
        scriptedInts_.pop_front();
        // A scripted 9 for Range(0, 5) gives 4.
        return std::clamp(v, min, max - 1);
    }
    return DrawInt(engine(), min, max);
}

float Random::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    if (!scriptedFloats_.empty()) {
        const float v = scriptedFloats_.front();
        scriptedFloats_.pop_front();
        return std::clamp(v, min, max);
    }
    return DrawFloat(engine(), min, max);
}

void Random::ScriptInts(std::initializer_list<int> values) { scriptedInts_.insert(scriptedInts_.end(), values); }
void Random::ScriptFloats(std::initializer_list<float> values) {
    scriptedFloats_.insert(scriptedFloats_.end(), values);
}
void Random::ClearScript() {
    scriptedInts_.clear();
    scriptedFloats_.clear();
}

}  // namespace engine
