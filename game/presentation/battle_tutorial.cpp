/*
 * Update drives a state machine that only moves forward, from Waiting through Story, Hints and
 * BoostHint to Done. Start records the summon count and the boost price, and later steps recognise
 * what the player did by comparing current values with these. ShowLine and ShowHint show one entry
 * and hide the others of their list. Once the controller is gone or the game is finished, Finish
 * hides everything and disables the component, whatever the step.
 */
#include "game/presentation/battle_tutorial.h"

#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "game/battle/control/default_game_controller.h"
#include "game/battle/control/default_unit_button.h"
#include "game/data/global_data.h"
#include "game/data/global_stats.h"
#include "game/texts/text_typer.h"

namespace game {
namespace {

constexpr int kChooseCard = 0, kChooseLane = 1, kBoostMana = 2;
constexpr int kNoHint = -1;

// Calls SetActive only on a real change, since the Hints step asks for its hint on every Update
// and one already shown must not be activated again.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get())
        if (o->activeSelf() != shown) o->SetActive(shown);
}

}  // namespace

bool BattleTutorial::IsFirstBattle() {
    // Widened before the addition so that two large counts cannot overflow an int. One defeat and
    // no victory already gives 1, which is no longer a first battle.
    const int64_t battles =
        static_cast<int64_t>(GlobalData::GetInt("StatsVictories")) + GlobalData::GetInt("StatsDefeats");
    return GlobalData::GetInt("MaxLevel") <= 1 && battles == 0;
}

void BattleTutorial::Awake() {
    // Decided once, at the battle's start: the first battle's own defeat must not end its
    // tutorial early, and a later battle never shows it.
    if (!IsFirstBattle()) {
        step = Step::Done;
        SetEnabled(false);
    }
}

void BattleTutorial::Start() {
    controller_ = DefaultGameController::default_controller;
    // A baseline rather than an assumed zero: if the counter stands at 3 now, the first summon of
    // this battle is noticed at 4.
    summoned_at_start_ = GlobalStats::UnitsSummoned();
    if (const DefaultGameController* c = controller_.get()) price_at_start_ = c->UpgradeCost;
}

bool BattleTutorial::LaneButtonsShown() const {
    const DefaultGameController* c = controller_.get();
    if (!c) return false;
    for (const auto& button : c->spawn_buttons)
        if (const engine::GameObject* o = button.get(); o && o->activeInHierarchy()) return true;
    return false;
}

bool BattleTutorial::CardReady() const {
    const DefaultUnitButton* card = first_card.get();
    return card && card->enabled() && card->isActive;
}

void BattleTutorial::ShowLine(int index) {
    // The index is compared as an int, so kNoHint (-1) equals no position and hides every line.
    // Lines already in the wanted state are left alone.
    for (size_t i = 0; i < story_lines.size(); ++i)
        if (TextTyper* typer = story_lines[i].get()) {
            engine::GameObject& o = typer->gameObject();
            if (o.activeSelf() != (static_cast<int>(i) == index)) o.SetActive(static_cast<int>(i) == index);
        }
}

void BattleTutorial::ShowHint(int index) {
    for (size_t i = 0; i < hints.size(); ++i) SetShown(hints[i], static_cast<int>(i) == index);
}

void BattleTutorial::Finish() {
    ShowLine(kNoHint);
    SetShown(story_panel, false);
    ShowHint(kNoHint);
    step = Step::Done;
    SetEnabled(false);
}

void BattleTutorial::Update() {
    // Past this check `c` is known to be set, which the BoostHint step relies on.
    const DefaultGameController* c = controller_.get();
    // The end screen needs the whole view.
    if (!c || c->isGameFinished) {
        Finish();
        return;
    }
    const float dt = engine::Time::deltaTime();
    timer += dt;
    const bool summoned = GlobalStats::UnitsSummoned() > summoned_at_start_;

    switch (step) {
        case Step::Waiting:
            if (timer < start_delay) return;
            step = Step::Story;
            line = 0;
            timer = 0;
            SetShown(story_panel, true);
            ShowLine(line);
            return;

        case Step::Story: {
            const TextTyper* typer =
                line < static_cast<int>(story_lines.size()) ? story_lines[static_cast<size_t>(line)].get() : nullptr;
            // A typed line stays to be read; one stuck without a text gives way after a while.
            const bool typed = typer && !typer->story.empty() && !typer->isTyping();
            if (typed) hold += dt;
            // The timeout counts only while the line is not fully typed. With the default times, a
            // line typed in 3 s leaves after about 4.3 s, and one that never finishes leaves at 8
            // s.
            if (typed ? hold < line_hold : timer < line_timeout) return;
            ++line;
            // Both clocks restart for each line; a leftover `hold` of 1.3 s would dismiss the next
            // line as soon as it was typed.
            timer = 0;
            hold = 0;
            if (line < static_cast<int>(story_lines.size())) {
                ShowLine(line);
                return;
            }
            ShowLine(kNoHint);
            SetShown(story_panel, false);
            step = Step::Hints;
            return;
        }

        case Step::Hints:
            // Tested from the player's latest possible action back to the first, so whoever is
            // ahead gets the later hint. A unit summoned during the story leads straight to the
            // boost hint.
            if (summoned) {
                step = Step::BoostHint;
                // `timer` has kept running through the Hints step, so without this reset the boost
                // hint could use up its time at once.
                timer = 0;
                ShowHint(kBoostMana);
            } else if (LaneButtonsShown()) {
                ShowHint(kChooseLane);
            } else if (CardReady()) {
                ShowHint(kChooseCard);
            } else {
                ShowHint(kNoHint);
            }
            return;

        case Step::BoostHint:
            // Any price above the recorded one counts as a boost, even one bought before this hint
            // appeared; the hint then ends on the next Update.
            if (c->UpgradeCost > price_at_start_ || timer >= boost_hint_time) Finish();
            return;

        case Step::Done:
            return;
    }
}

}  // namespace game
