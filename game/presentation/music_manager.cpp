#include "game/presentation/music_manager.h"

#include <array>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/object_api.h"
#include "engine/core/scene.h"
#include "game/data/global_data.h"

namespace game {
namespace {

struct Theme {
    std::string_view code;
    std::shared_ptr<const engine::AudioClip> MusicManager::*clip;
};
constexpr std::array<Theme, 2> kThemes{{
    {"Default", &MusicManager::default_battle_theme},
    {"Arena", &MusicManager::arena_theme},
}};

}  // namespace

bool MusicManager::isBattleMusic() const { return gameObject().name() == kBattleObjectName; }

engine::AudioSource* MusicManager::Source() const { return gameObject().GetComponent<engine::AudioSource>(); }

void MusicManager::Awake() {
    engine::Scene* scene = gameObject().scene();
    if (!scene) return;
    const std::vector<engine::GameObject*> found = scene->FindGameObjectsWithTag(kTag);
    if (!isBattleMusic()) {
        // Another menu music object came over from an earlier scene and is already playing: this
        // one steps aside so the theme does not restart.
        if (found.size() >= 2) scene->Destroy(gameObject());
        engine::DontDestroyOnLoad(gameObject());
        return;
    }
    if (found.size() < 2) return;
    // The carried-over menu music is listed first (survivors join a scene before its own
    // objects); never remove this object itself, whatever the order.
    for (engine::GameObject* o : found) {
        if (o != &gameObject()) {
            scene->Destroy(*o);
            return;
        }
    }
}

void MusicManager::Start() {
    if (isBattleMusic()) return;  // silent until the generator chooses the theme
    if (GlobalData::GetInt("Music") != 0)
        if (engine::AudioSource* s = Source()) s->Play();
}

void MusicManager::PlayMusic(std::string_view code) {
    engine::AudioSource* s = Source();
    if (!s) return;
    for (const Theme& theme : kThemes)
        if (theme.code == code) s->clip = this->*theme.clip;
    s->Play();
}

}  // namespace game
