#pragma once
// Keeps a crowd of units fighting in the running battle scene, to measure the frame time of a
// crowded battlefield: half allies, half enemies, spread over the three lanes and along the
// visible field, each created through the battle's own spawn managers. Both bases are held at
// full health so the battle never ends under the measurement.
//
// It runs inside every measured frame, so it touches little: the enemy spawner is found once and
// kept, and the living units are kept in a list of their own, so a frame reads the units still
// fighting and the few made since the last, not every body still lying on the field.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {
class DefaultEnemySpawnManager;
class UnitManager;
}  // namespace game

namespace game::sim {

class UnitCrowd {
public:
    explicit UnitCrowd(int units, uint32_t seed = 1) : target_(units), rng_(seed) {}

    // Tops the crowd up to its number in the battle scene, if one is running; call between frames.
    void BeforeFrame();
    // Living units counted by the last call.
    int living() const { return living_; }

private:
    // A living unit under one of the units containers. `unit` is read only while `root` reads
    // alive: a live object never loses or moves a behaviour.
    struct Fighter {
        engine::Ref<engine::GameObject> root;
        const UnitManager* unit;
        bool ally;
    };
    // What is known of one units container: its living units, and its child that was last when
    // it was last looked at. Children join at the end of the list and leave without reordering
    // the rest, so the ones after that child are the ones made since.
    struct Container {
        engine::Ref<engine::GameObject> object;
        engine::Ref<engine::GameObject> last;
        std::vector<Fighter> living;
    };

    DefaultEnemySpawnManager* EnemySpawner();
    // Brings `known` up to date with `container`'s children and counts its living units.
    static void Count(engine::GameObject& container, Container& known, int& ally, int& enemy);

    int target_;
    std::mt19937 rng_;
    int living_ = 0;
    engine::Ref<DefaultEnemySpawnManager> enemy_spawner_;
    Container containers_[2];
};

}  // namespace game::sim
