#pragma once
// Keeps a crowd of units fighting in the running battle scene, to measure the frame time of a
// crowded battlefield: half allies, half enemies, spread over the three lanes and along the
// visible field, each created through the battle's own spawn managers. Both bases are held at
// full health so the battle never ends under the measurement.
#include <cstdint>
#include <random>

namespace game::sim {

class UnitCrowd {
public:
    explicit UnitCrowd(int units, uint32_t seed = 1) : target_(units), rng_(seed) {}

    // Tops the crowd up to its number in the battle scene, if one is running; call between frames.
    void BeforeFrame();
    // Living units counted by the last call.
    int living() const { return living_; }

private:
    int target_;
    std::mt19937 rng_;
    int living_ = 0;
};

}  // namespace game::sim
