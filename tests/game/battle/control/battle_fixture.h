/*
 * Assembles a complete battle in the test scene and gives tests short ways to press its buttons
 * and read its state. The constructor puts defaults in the store, the test may then change them,
 * and Build() creates the objects and wires them together by hand. Build() works in dependency
 * order: lanes, base ends and buttons exist before the controller that refers to them, and the
 * cards come last. What it creates is kept in raw pointer fields, which the accessors dereference,
 * so Build() has to run before nearly all of them.
 */
#pragma once
// A battle scene built by hand for the battle-control tests: the battle controller object with
// its two children, the camera, the sound manager, both base-end triggers, three lane starts and
// lane buttons, the mana button, six unit cards, the base labels and bars, and the end screen,
// all with the real behaviours and the shipped unit templates. Build() takes the store as the
// test left it ("Slot1".."Slot6", "CurrentLevel", "Language", "GameMode", "Sound"), so set keys
// first; the first frame then gives every behaviour its first tick.
//
//   class MyTest : public game::testing::BattleTest {};
//   TEST_F(MyTest, ...) {
//       GlobalData::SetString("Slot1", "Warrior");
//       Build();
//       Controller().CurrentMana = 20;
//       Frames(1);
//       ASSERT_TRUE(CardButton(0).Click());
//   }
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/units/unit_templates.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/battle/control/default_ally_spawn_manager.h"
#include "game/battle/control/default_destroyers.h"
#include "game/battle/control/default_game_controller.h"
#include "game/battle/control/default_mana_button.h"
#include "game/battle/control/default_reward_system.h"
#include "game/battle/control/default_spawn_buttons.h"
#include "game/battle/control/default_unit_button.h"
#include "game/battle/units/collision_categories.h"
#include "game/presentation/audio_manager.h"
#include "game/presentation/button_click_animation.h"
#include "game/texts/global_translate_system.h"
#include "tests/game/battle/lane_fixture.h"

namespace game::testing {

class BattleTest : public LaneTest {
protected:
    // The kinds the ally spawn manager has templates for, unless a test says otherwise.
    std::vector<std::string> allyKinds{"Warrior", "Archer", "Knight", "Thief"};

    // These writes happen before the test body runs, so a test's own SetInt on the same key
    // replaces them as long as it comes before Build().
    BattleTest() {
        GlobalData::SetInt("Sound", 1);
        GlobalData::SetInt("CurrentLevel", 1);
        GlobalData::SetInt("MaxLevel", 1);
    }
    // The language is static and outlives the fixture; without the clear, a language loaded in one
    // test would carry over into the next.
    ~BattleTest() override { GlobalTranslateSystem::language.clear(); }

    // The samples are all zero, so the clip is silent. The name is what matters, because Played()
    // counts by it.
    static std::shared_ptr<const engine::AudioClip> Clip(const std::string& name) {
        return std::make_shared<engine::AudioClip>(name, std::vector<float>(4410, 0.0f));
    }
    // Takes the names handed to Clip(). All six cards use "card", so the count cannot tell which
    // card was played.
    int Played(const std::string& clip) { return platform.nullMixer().PlayCount(clip); }

    engine::ui::Label& NewLabel(const char* name, engine::GameObject* parent = nullptr) {
        return scene().CreateObject(name, parent).AddComponent<engine::ui::Label>();
    }
    // Both base bars start full. The maximum is set first so that 100 is already in range when the
    // value follows.
    engine::ui::Slider& NewSlider(const char* name) {
        auto& s = scene().CreateObject(name).AddComponent<engine::ui::Slider>();
        s.SetMaxValue(100);
        s.SetValue(100);
        return s;
    }
    // Makes a controller with one clipless state and no transitions. It exists so that
    // ParameterId() can find the named triggers.
    static std::shared_ptr<const engine::AnimatorController> Triggers(std::initializer_list<const char*> names) {
        auto c = std::make_shared<engine::AnimatorController>();
        for (const char* n : names) c->AddTrigger(n);
        c->AddState("Idle", nullptr);
        return c;
    }

    // Call it once per scene: a second call would add a second set of objects and point the fields
    // at that one.
    void Build() {
        engine::Scene& s = scene();
        auto& camera = s.CreateObject("Main Camera");
        camera.transform().localPosition = {0, 0, -10};
        cam = &camera.AddComponent<engine::Camera>();

        auto& sound = s.CreateObject("Audio Manager");
        sound.AddComponent<engine::AudioSource>();
        sound.AddComponent<AudioManager>();

        units = &s.CreateObject("Units");
        // Index i means the same lane on both sides: lanes[i] and enemyLanes[i] share the height
        // kLaneY[i] and differ only in x, -3 against 3.
        for (int i = 0; i < 3; ++i) {
            lanes[i] = &s.CreateObject("Lane" + std::to_string(i));
            lanes[i]->transform().localPosition = {-3, kLaneY[i], 0};
            enemyLanes[i] = &s.CreateObject("EnemyLane" + std::to_string(i));
            enemyLanes[i]->transform().localPosition = {3, kLaneY[i], 0};
        }
        allyEnd = &Destroyer("Ally Destroyer", "base hit");
        enemyEnd = &Destroyer("Enemy Destroyer", "");

        for (int i = 0; i < 3; ++i) {
            auto& o = s.CreateObject("SpawnBtn" + std::to_string(i));
            o.AddComponent<engine::ui::Button>();
            o.AddComponent<ButtonClickAnimation>();
            laneButtons[i] = &o.AddComponent<DefaultSpawnButtons>();
            o.SetActive(false);  // hidden when the battle starts
        }

        auto& mana = s.CreateObject("ManaButton");
        // These three are created before SpentMana, which makes that label the fourth child, index
        // 3.
        for (const char* child : {"Icon", "Caption", "Glow"}) s.CreateObject(child, &mana);
        spentMana = &NewLabel("SpentMana", &mana);
        spentMana->transform().localPosition = {5, 60, 0};
        mana.AddComponent<engine::ui::Button>();
        mana.AddComponent<ButtonClickAnimation>();
        mana.AddComponent<engine::AudioSource>(Clip("mana"));
        manaButton = &mana.AddComponent<DefaultManaButton>();

        // The battle controller object: the spawn managers' children first, since the controller
        // and the reward system take them when they are created.
        auto& root = s.CreateObject("Battle Controller");
        auto& allySide = s.CreateObject("Ally Spawner", &root);
        spawner = &allySide.AddComponent<DefaultAllySpawnManager>();
        spawner->units_trashcan = units;
        // A kind without a template is skipped silently, so AllyUnits can be shorter than
        // allyKinds. The const_cast is there only to fit the list's pointer type; the entries are
        // the shared templates themselves, so a test should not modify them.
        for (const std::string& kind : allyKinds)
            if (const engine::GameObject* t = content::FindUnitTemplate(kind))
                spawner->AllyUnits.emplace_back(const_cast<engine::GameObject*>(t));
        s.CreateObject("Enemy Spawner", &root);
        root.AddComponent<engine::AudioSource>(Clip("summon"));
        controller = &root.AddComponent<DefaultGameController>();
        rewards = &root.AddComponent<DefaultRewardSystem>();

        DefaultGameController& c = *controller;
        // The base ends were built before the controller existed, so their link back to it can
        // only be set now.
        for (auto* end : {allyEnd, enemyEnd}) end->GetComponent<DefaultDestroyers>()->game_controller = controller;
        c.cam = cam;
        c.destroyers = {allyEnd, enemyEnd};
        // The three lists run in parallel and must be filled in the same order, so that one index
        // picks the button, the ally start and the enemy start of one lane.
        for (int i = 0; i < 3; ++i) {
            c.spawn_buttons.emplace_back(&laneButtons[i]->gameObject());
            c.lane.emplace_back(lanes[i]);
            c.enemies_lane.emplace_back(enemyLanes[i]);
        }
        c.mana_button = manaButton;
        // Each avatar is named after its index, for example "avatar5" at index 5, so a test can
        // tell from the name which one was picked.
        for (int i = 0; i < 14; ++i) {
            engine::Sprite avatar;
            avatar.name = "avatar" + std::to_string(i);
            c.units_avatars.push_back(avatar);
        }
        auto& indicator = s.CreateObject("Damage Indicator");
        auto& hits = indicator.AddComponent<engine::Animator>(Triggers({"enemy", "ally"}));
        c.damage_indicator = &hits;
        // The names must match those given to Triggers() above, and the id must come from the same
        // animator that will receive the trigger.
        c.enemy_base_hit = hits.ParameterId("enemy", engine::AnimatorParameterType::Trigger);
        c.ally_base_hit = hits.ParameterId("ally", engine::AnimatorParameterType::Trigger);
        auto& fade = s.CreateObject("Fade");
        auto& flash = fade.AddComponent<engine::Animator>(Triggers({"activate"}));
        c.fade_effect = &flash;
        c.fade_activate = flash.ParameterId("activate", engine::AnimatorParameterType::Trigger);
        c.ally_slider = &NewSlider("AllySlider");
        c.enemy_slider = &NewSlider("EnemySlider");
        c.txt_ally_hp = &NewLabel("TxtAllyHp");
        c.txt_enemy_hp = &NewLabel("TxtEnemyHp");
        c.txt_boost_price = &NewLabel("TxtBoost");
        c.txt_current_mana = &NewLabel("TxtMana");
        c.victory_sfx = Clip("victory");
        c.defeat_sfx = Clip("defeat");

        music = &s.CreateObject("Music");
        auto& theme = music->AddComponent<engine::AudioSource>(Clip("theme"));
        theme.loop = true;
        theme.Play();

        DefaultRewardSystem& r = *rewards;
        r.music_obj = music;
        endScreen = &s.CreateObject("End Screen");
        r.end_game_menu = endScreen;
        r.gems_obj = &s.CreateObject("Gems Line", endScreen);
        r.next_button = &s.CreateObject("BtnContinue", endScreen);
        r.repeat_button = &s.CreateObject("BtnRestart", endScreen);
        r.txt_title = &NewLabel("Title", endScreen);
        r.txt_title->transform().localPosition = {12, 200, 0};
        r.txt_enemies_killed = &NewLabel("Killed", endScreen);
        r.txt_health = &NewLabel("Health", endScreen);
        r.txt_gold = &NewLabel("Gold", endScreen);
        // This label hangs under the gems line and not directly under the end screen, so hiding
        // that line hides the number too.
        r.txt_gems = &NewLabel("Gems", r.gems_obj.get());
        r.txt_round_time = &NewLabel("Time", endScreen);
        r.txt_compliment = &NewLabel("Compliment", endScreen);
        // The gems line and both buttons have their own flag switched off, so showing the end
        // screen does not reveal them; each must be activated separately. The other labels are
        // hidden only through their parent.
        for (auto* o : {endScreen, r.gems_obj.get(), r.next_button.get(), r.repeat_button.get()}) o->SetActive(false);

        // Slots count from 1 and cards from 0, so Card(0) is "Slot1". The string argument selects
        // the private overload that builds a card.
        for (int i = 0; i < 6; ++i) cards[i] = &Card("Slot" + std::to_string(i + 1));
    }

    DefaultGameController& Controller() { return *controller; }
    DefaultRewardSystem& Rewards() { return *rewards; }
    // Only looks up a card that Build() made; the index must be 0 to 5 and is not checked.
    DefaultUnitButton& Card(int index) { return *cards[index]; }
    engine::ui::Button& CardButton(int index) { return *cards[index]->gameObject().GetComponent<engine::ui::Button>(); }
    engine::ui::Button& LaneButton(int lane) { return *laneButtons[lane]->gameObject().GetComponent<engine::ui::Button>(); }
    engine::ui::Button& ManaButtonWidget() { return *manaButton->gameObject().GetComponent<engine::ui::Button>(); }
    // One or two visible buttons record a test failure without stopping the test, and the result
    // is then false.
    bool LaneButtonsShown() const {
        int shown = 0;
        for (auto* b : laneButtons) shown += b->gameObject().activeSelf() ? 1 : 0;
        EXPECT_TRUE(shown == 0 || shown == 3) << "the lane buttons show and hide together";
        return shown == 3;
    }
    // Relies on the outline being the first child created for a card.
    static bool OutlineShown(const DefaultUnitButton& card) {
        return card.gameObject().transform().GetChild(0)->activeSelf();
    }
    // Returns a copy of the list, so it does not grow with later summons. Before Build() it is
    // empty instead of a crash.
    std::vector<engine::GameObject*> Summoned() const {
        return units ? units->transform().children() : std::vector<engine::GameObject*>{};
    }

    // Puts `unit` into the base-end trigger of that end, as if it had walked there.
    void Reach(engine::GameObject& unit, bool enemy_end) {
        // It is the base end that moves, not the unit: a unit at x = 1.5 brings the end to (1.5,
        // 0, 0). The end stays there afterwards, and no frame is run here, so the test has to
        // advance the frames itself.
        engine::GameObject& end = enemy_end ? *enemyEnd : *allyEnd;
        end.transform().SetPosition({unit.transform().position().x, 0, 0});
    }

    // None of these pointers owns its object. They are null until Build() fills them and are not
    // reset if the scene is unloaded.
    engine::Camera* cam = nullptr;
    engine::GameObject* units = nullptr;
    engine::GameObject* lanes[3]{};
    engine::GameObject* enemyLanes[3]{};
    engine::GameObject* allyEnd = nullptr;
    engine::GameObject* enemyEnd = nullptr;
    engine::GameObject* music = nullptr;
    engine::GameObject* endScreen = nullptr;
    engine::ui::Label* spentMana = nullptr;
    DefaultSpawnButtons* laneButtons[3]{};
    DefaultManaButton* manaButton = nullptr;
    DefaultAllySpawnManager* spawner = nullptr;
    DefaultGameController* controller = nullptr;
    DefaultRewardSystem* rewards = nullptr;
    DefaultUnitButton* cards[6]{};

private:
    // Sets no position; Reach() places the end when a test needs it.
    engine::GameObject& Destroyer(const char* name, const char* hitClip) {
        auto& o = scene().CreateObject(name);
        auto& box = o.AddComponent<engine::BoxCollider>();
        box.size = {1, 12};  // covers all three lanes
        box.categoryBits = collision::kBaseEnd;
        box.maskBits = collision::kBaseEndMask;
        // An end given an empty clip name gets no AudioSource at all.
        if (*hitClip) o.AddComponent<engine::AudioSource>(Clip(hitClip));
        o.AddComponent<DefaultDestroyers>();
        return o;
    }
    DefaultUnitButton& Card(const std::string& slot) {
        auto& o = scene().CreateObject(slot);
        // Must stay the first child, since OutlineShown() reads child 0.
        scene().CreateObject("Outline", &o).SetActive(false);
        auto& avatar = scene().CreateObject("Avatar", &o);
        avatar.AddComponent<engine::ui::RectTransform>();
        avatar.AddComponent<engine::ui::Image>();
        NewLabel("Cost", &o);
        o.AddComponent<engine::ui::Button>();
        o.AddComponent<ButtonClickAnimation>();
        o.AddComponent<engine::AudioSource>(Clip("card"));
        // Added last, so the children, button and sound source are already in place when the
        // behaviour is created.
        auto& card = o.AddComponent<DefaultUnitButton>();
        return card;
    }
};

}  // namespace game::testing
