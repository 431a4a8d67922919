#include "app/game_session.h"

#include <optional>

#include "content/scenes/scene_registry.h"
#include "content/units/unit_content_check.h"
#include "engine/audio/audio_system.h"
#include "engine/core/random.h"
#include "engine/engine.h"
#include "game/battle/control/default_game_controller.h"
#include "game/menus/scenes_manager.h"
#include "tools/sim/battle_bot.h"
#include "tools/sim/unit_crowd.h"

namespace app {
namespace {

// The bot of the simulator plays every battle: a new bot for each battle scene, and a few
// seconds after the end screen shows, the next battle.
class Autoplay {
public:
    void BeforeFrame(engine::Engine& eng) {
        game::DefaultGameController* controller = game::DefaultGameController::default_controller.get();
        if (!controller) return;
        if (controller != playing_.get()) {
            playing_ = controller;
            bot_.emplace(game::sim::BotKind::Human);
            endedFrames_ = 0;
        }
        if (!controller->isGameFinished) {
            bot_->Act(eng);
            return;
        }
        if (++endedFrames_ == kEndScreenFrames) eng.scenes().LoadScene(game::kBattleScene);
    }

private:
    static constexpr int kEndScreenFrames = 5 * 60;
    engine::Ref<game::DefaultGameController> playing_;
    std::optional<game::sim::BattleBot> bot_;
    int endedFrames_ = 0;
};

}  // namespace

std::optional<std::string> PrepareStart(const CommandLine& cl) {
    // One line for a bad definition, or for a unit class, projectile, sound or perk named but missing.
    if (auto error = content::LoadShippedUnits())
        return error->Line();
    if (cl.seed) engine::Random::Seed(*cl.seed);
    return std::nullopt;
}

struct GameSession::State {
    State(engine::Platform& platform, engine::PrefsStore* prefs) : eng(platform, prefs) {}
    engine::Engine eng;
    std::optional<Autoplay> autoplay;
    std::optional<game::sim::UnitCrowd> crowd;
};

GameSession::GameSession(engine::Platform& platform, engine::PrefsStore* prefs, const CommandLine& cl)
    : state_(std::make_unique<State>(platform, prefs)) {
    if (cl.mute) engine::AudioSystem::SetListenerVolume(0);
    content::RegisterScenes(state_->eng.scenes());
    state_->eng.scenes().LoadSceneNow(cl.scene);
    if (cl.autoplay) state_->autoplay.emplace();
    if (cl.units > 0) state_->crowd.emplace(cl.units, static_cast<uint32_t>(cl.seed.value_or(1)));
    // Before every engine frame, so the bot and the crowd keep their pace at the battle's x2.
    if (cl.autoplay || cl.units > 0)
        state_->eng.SetBeforeFrame([state = state_.get()] {
            if (state->autoplay) state->autoplay->BeforeFrame(state->eng);
            if (state->crowd) state->crowd->BeforeFrame();
        });
}

GameSession::~GameSession() = default;

void GameSession::Frame(double realSeconds) { state_->eng.Tick(realSeconds); }

engine::Engine& GameSession::engine() { return state_->eng; }

int GameSession::crowdLiving() const { return state_->crowd ? state_->crowd->living() : 0; }

}  // namespace app
