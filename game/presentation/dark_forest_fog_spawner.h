#pragma once
// The dark forest's ambience: its forest sound (only with sound on), fog banks drifting in from
// the left every few seconds and a firefly now and then, each on a flight path and flicker of
// its own. Fog banks and fireflies are created under a container of the scenery.
#include <vector>

#include "engine/anim/animator_parameter_id.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/time/routine.h"

namespace game {

class DarkForestFogSpawner : public engine::BehaviourOf<DarkForestFogSpawner> {
public:
    engine::Ref<engine::GameObject> ambient_obj;         // the forest's sound, activated when sound is on
    engine::Ref<engine::GameObject> firefly_obj;         // template: Animator ("move 1".."move 4"), its first
                                                         // child an Animator ("flick 1".."flick 6")
    // Those triggers in order, as ids of the template's state machines (set with it).
    std::vector<engine::AnimatorParameterId> firefly_paths;
    std::vector<engine::AnimatorParameterId> firefly_flickers;
    engine::Ref<engine::GameObject> fog_obj;             // template carrying DarkForestFogParticle
    std::vector<engine::Sprite> fogs_sprites;            // the fog pictures to choose from
    engine::Ref<engine::GameObject> particles_trashcan;  // parent of what is created
    engine::Ref<engine::GameObject> temp;                // the object created last

    static constexpr float kFirstFogWait = 1;

    void Start() override;

    // Each routine waits, creates one object and goes on with a new random wait.
    engine::Routine FogSpawner(float wait);
    engine::Routine FireflySpawner(float wait);

private:
    void SpawnFog();
    void SpawnFirefly();
};

}  // namespace game
