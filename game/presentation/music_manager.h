#pragma once
// A music object. The menu's music object lives on across scene loads, so the menu theme keeps
// playing through menu reloads; the battle's music object (named "MusicController") removes the
// menu music it finds when the battle scene is built, and plays the battle or arena theme when
// the enemy generator asks. Every music object carries the tag "SoundManager", which is how the
// music switch of the settings finds it.
#include <memory>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class MusicManager : public engine::BehaviourOf<MusicManager> {
public:
    static constexpr std::string_view kTag = "SoundManager";
    static constexpr std::string_view kBattleObjectName = "MusicController";

    // Set by the scene.
    std::shared_ptr<const engine::AudioClip> default_battle_theme;
    std::shared_ptr<const engine::AudioClip> arena_theme;

    void Awake() override;
    void Start() override;

    // "Default" sets the battle theme, "Arena" the arena theme, any other code keeps the sound
    // already set; then the object's own source plays from the start.
    void PlayMusic(std::string_view code);

    bool isBattleMusic() const;

private:
    engine::AudioSource* Source() const;
};

}  // namespace game
