#pragma once
// Test behaviours that record what the physics world tells them, as "Self Event Other" lines
// (object names), into a log shared by the whole test.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

namespace engine::testing {

using TriggerLog = std::vector<std::string>;

class TriggerProbe : public BehaviourOf<TriggerProbe> {
public:
    TriggerLog* log = nullptr;
    void OnTriggerEnter(Collider& other) override { Write("Enter", other); }
    void OnTriggerStay(Collider& other) override { Write("Stay", other); }
    void OnTriggerExit(Collider& other) override { Write("Exit", other); }

private:
    void Write(const char* event, Collider& other) {
        if (log) log->push_back(gameObject().name() + " " + event + " " + other.gameObject().name());
    }
};

}  // namespace engine::testing
