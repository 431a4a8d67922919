#pragma once
// Gives its object's sprite one of a few looks at random on the first tick (scenery variety).
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/render/sprite.h"

namespace game {

class RandomSpriteChanger : public engine::BehaviourOf<RandomSpriteChanger> {
public:
    std::vector<engine::Sprite> sprites;

    void Start() override;
};

}  // namespace game
