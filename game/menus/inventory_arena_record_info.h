#pragma once
// The Arena panel's record line: the best wave reached ("MaxWave"), on the label of its first
// child, written once when the panel starts.
#include "engine/core/behaviour.h"

namespace game {

class InventoryArenaRecordInfo : public engine::BehaviourOf<InventoryArenaRecordInfo> {
public:
    void Start() override;
};

}  // namespace game
