#pragma once
// The first battle teaches itself. The Warrior speaks three lines of story ("Warrior1" to
// "Warrior3"), typed one after another; then the hints follow what the player does: "Tutorial1"
// points at the first card once it can be afforded, "Tutorial2" at the lane buttons while they
// show, and "Tutorial3" at the mana button after the first summon, until the player boosts or
// the hint has had its time. It only watches the battle controller and the ledger; it changes
// no rule, and the player may do anything in any order (a step already done is skipped).
//
// A first battle is one fought while "MaxLevel" is still 1 and no victory or defeat has been
// counted; any other battle shows none of it.
#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class DefaultGameController;
class DefaultUnitButton;
class TextTyper;

class BattleTutorial : public engine::BehaviourOf<BattleTutorial> {
public:
    enum class Step : uint8_t { Waiting, Story, Hints, BoostHint, Done };

    // ---- Set by the scene ----
    engine::Ref<engine::GameObject> story_panel;      // the Warrior's speech box
    std::vector<engine::Ref<TextTyper>> story_lines;  // typed one at a time, each on its own label
    // [0] choose a card, [1] choose a lane, [2] boost the mana; each hint's label types itself
    // when the hint is first shown.
    std::vector<engine::Ref<engine::GameObject>> hints;
    engine::Ref<DefaultUnitButton> first_card;

    float start_delay = 1.0f;       // seconds of game time before the first line
    float line_hold = 1.3f;         // a typed line stays this long before the next
    float line_timeout = 8.0f;      // a line that never finishes (no text) gives way anyway
    float boost_hint_time = 14.0f;  // the last hint stays this long unless the player boosts

    // ---- State ----
    Step step = Step::Waiting;
    int line = 0;     // the story line being shown
    float timer = 0;  // seconds in the current step or line
    float hold = 0;   // seconds the current line has been shown fully typed

    // Whether the stored progress says this is the player's first battle.
    static bool IsFirstBattle();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ShowLine(int index);
    void ShowHint(int index);  // -1 hides every hint
    void Finish();
    bool LaneButtonsShown() const;
    bool CardReady() const;

    engine::Ref<DefaultGameController> controller_;
    int32_t summoned_at_start_ = 0;
    float price_at_start_ = 0;
};

}  // namespace game
