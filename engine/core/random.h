#pragma once
// One random source per process, seedable. Integer ranges exclude the upper bound, float ranges
// include both ends. Tests may script the next values to reach an exact branch.
#include <cstdint>
#include <deque>
#include <random>

namespace engine {

class Random {
public:
    static void Seed(uint64_t seed);
    // An integer in [min, max); min when the range is empty.
    static int Range(int min, int max);
    // A float in [min, max], both ends included.
    static float Range(float min, float max);
    static float value() { return Range(0.0f, 1.0f); }

    // Scripted values are consumed first, in order, by the matching kind of draw; each is
    // clamped into the asked range.
    static void ScriptInts(std::initializer_list<int> values);
    static void ScriptFloats(std::initializer_list<float> values);
    static void ClearScript();

private:
    static std::mt19937_64& engine();
    static inline std::deque<int> scriptedInts_;
    static inline std::deque<float> scriptedFloats_;
};

}  // namespace engine
