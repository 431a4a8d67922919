#pragma once
// What every main of the game does between its backend and the engine, so the desktop and the
// browser start and run the same game: the unit definitions and the seed before anything is made,
// then the engine over the backend with the scenes registered and the first one loaded, and each
// displayed frame through Frame (one or, at the battle's x2, two engine frames; the bot of
// --autoplay and the crowd of --units take their turn before each).
#include <memory>
#include <optional>
#include <string>

#include "app/command_line.h"

namespace engine {
class Engine;
class Platform;
class PrefsStore;
}  // namespace engine

namespace app {

// Loads the unit definitions, checks the unit content whole, and seeds the random numbers; the
// line to print when a definition is bad or something named is missing (the game does not start
// then).
std::optional<std::string> PrepareStart(const CommandLine& cl);

class GameSession {
public:
    // Pictures and sounds must be made already. `prefs` may be null (kept in memory only).
    GameSession(engine::Platform& platform, engine::PrefsStore* prefs, const CommandLine& cl);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // One displayed frame, `realSeconds` after the last one.
    void Frame(double realSeconds);
    engine::Engine& engine();
    // Units of the --units crowd alive now; 0 without a crowd.
    int crowdLiving() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace app
