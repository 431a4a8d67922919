#pragma once
// The end of a battle: on a victory the level advances, the "Archer" may unlock, victory gold
// shrinks with the battle's length and a gem may drop; either way the victory or defeat is
// counted, the ledger moves into the store, and 1.5 seconds later the end screen shows the
// title, the figures and a compliment in English or Russian.
//
// It sits on the battle controller object; the object's first and second children stand for the
// victory and defeat jingles. The scene sets the objects and labels below; the end screen's
// buttons (next_button "Continue", repeat_button "Restart") are menu buttons wired by the scene.
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/time/routine.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Label;
}

namespace game {

class DefaultGameController;

class DefaultRewardSystem : public engine::BehaviourOf<DefaultRewardSystem> {
public:
    static constexpr float kEndScreenDelay = 1.5f;
    // A Classic defeat lowers the title by this much: it is all the screen shows.
    static constexpr float kDefeatTitleDrop = 140;

    // ---- Set by the scene ----
    engine::Ref<engine::GameObject> music_obj;  // its AudioSource stops when the battle ends
    engine::Ref<engine::GameObject> gems_obj;   // the gem line, shown when a gem is won
    engine::Ref<engine::GameObject> end_game_menu;
    engine::Ref<engine::GameObject> next_button;    // shown on a victory
    engine::Ref<engine::GameObject> repeat_button;  // shown on a defeat
    engine::Ref<engine::ui::Label> txt_title;
    engine::Ref<engine::ui::Label> txt_enemies_killed;
    engine::Ref<engine::ui::Label> txt_health;
    engine::Ref<engine::ui::Label> txt_gold;
    engine::Ref<engine::ui::Label> txt_gems;
    engine::Ref<engine::ui::Label> txt_round_time;
    engine::Ref<engine::ui::Label> txt_compliment;
    // Our own line under the figures: what the new Archer is for after the first victory, and
    // what helps after a Classic defeat. Empty otherwise.
    engine::Ref<engine::ui::Label> txt_tip;

    // ---- Taken on creation ----
    engine::Ref<DefaultGameController> game_controller;
    engine::Ref<engine::GameObject> victory_sound;  // first child
    engine::Ref<engine::GameObject> defeat_sound;   // second child
    std::string language;  // "ru" selects Russian, anything else English
    int start_lvl = 0;     // the level being fought

    // ---- Copied from the ledger at the end ----
    int enemies_killed_stats = 0;
    int earned_gold_stats = 0;
    bool archer_unlocked = false;  // this victory gave the "Archer"

    void Awake() override;

    void CalculateReward(bool won, float round_time);
    void CheckLevel(float round_time);
    void CalcGold(float round_time);
    int CheckGemsChance(float round_time) const;
    // After `time` seconds, the end menu with the victory's or the defeat's page.
    engine::Routine Timer(bool won, float time);

    // The victory gold factor for a battle of `round_time` seconds.
    static float GoldFactor(float round_time);
    // Chances of a gem in 99 for a battle of `round_time` seconds.
    static int GemsChance(float round_time);

private:
    bool Russian() const { return language == "ru"; }
    std::string Compliment() const;
    void ShowWon();
    void ShowLost();
};

}  // namespace game
