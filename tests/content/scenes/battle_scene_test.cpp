// The real battle scene on the headless backend: its wiring in both modes, the template lists
// the generator draws from, the cards and lane buttons, a summon and an enemy's arrival through
// the real controls, a long battle, the pause panel, both ends of a battle and the first
// battle's tutorial.
#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "game/battle/control/default_game_controller.h"
#include "game/battle/control/default_spawn_buttons.h"
#include "game/battle/control/default_unit_button.h"
#include "game/battle/enemies/bonus_lists.h"
#include "game/battle/enemies/classic_generator.h"
#include "game/battle/enemies/enemy_rosters.h"
#include "game/battle/enemies/enemy_units_selector.h"
#include "game/battle/units/additional_units_spawner.h"
#include "game/battle/units/unit_manager.h"
#include "game/data/global_data.h"
#include "game/menus/scenes_manager.h"
#include "game/presentation/base_edge.h"
#include "game/presentation/battle_tutorial.h"
#include "game/texts/text_typer.h"
#include "tests/content/scenes/scenes_fixture.h"

namespace content::testing {
namespace {

using game::GlobalData;

// Plays the real battle scene without a display, through its own buttons, units and triggers, and
// checks what is shown and what is stored. The fixture opens the menu first; a test then changes
// GlobalData where it needs to, calls LoadBattle, clicks, lets frames run and finds objects by
// name. Order matters: mode, card slots, language, sound and progress must be in the store before
// the battle loads. Lane heights and the half-width of the view are shared by the checks on where
// units start and walk.
constexpr float kLaneY[3] = {1.6f, -0.35f, -2.45f};
// The headless screen is 16:9: the camera sees 6.4 world units either side of its centre.
constexpr float kViewHalfWidth = 6.4f;

class BattleSceneTest : public ScenesTest {
protected:
    BattleSceneTest() {
        // A fixed seed makes the random draws, such as the map and the enemies' lanes, the same in
        // each run.
        engine::Random::Seed(2024);
        Load(game::kMenuScene);  // first launch: a new player's store
    }

    // The battle as the menu's "Play" leaves it, in the given mode, after its first frame.
    void LoadBattle(int game_mode = 0) {
        GlobalData::SetInt("GameMode", game_mode);
        Load(game::kBattleScene);
    }
    // A battle after the first: the enemy side starts at once, with no tutorial to wait for.
    void LoadLaterBattle(int game_mode = 0) {
        GlobalData::SetInt("StatsDefeats", 1);
        LoadBattle(game_mode);
    }
    game::DefaultGameController& Controller() { return *game::DefaultGameController::default_controller.get(); }
    std::vector<engine::GameObject*> Units() { return Object("Units").transform().children(); }
    std::vector<engine::GameObject*> UnitsTagged(std::string_view tag) {
        std::vector<engine::GameObject*> out;
        for (engine::GameObject* u : Units())
            if (u->CompareTag(tag)) out.push_back(u);
        return out;
    }
    bool Shown(std::string_view name) { return Object(name).activeInHierarchy(); }
    // Enough mana for anything, shown to the controls on the next frame.
    void GiveMana(float mana) {
        Controller().CurrentMana = mana;
        eng.Advance(1);
    }
    std::string TypedText(std::string_view label) { return Get<engine::ui::Label>(label).text; }
};

// ---- Loading and wiring ----

struct ModeCase {
    const char* name;
    int game_mode;
    // Both ends are included. Equal values, as for the arena with 4 and 4, allow a single map.
    int map_type_min, map_type_max;
    bool enemy_bar_shown;
    const char* theme;
};

class BattleSceneModeTest : public BattleSceneTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(BattleSceneModeTest, LoadsWithOneMapItsThemeAndTheFieldFittedToTheView) {
    const ModeCase& mode = GetParam();
    LoadBattle(mode.game_mode);
    EXPECT_EQ(sceneIndex(), game::kBattleScene);

    const auto& generator = Get<game::ClassicGenerator>("BattleController");
    EXPECT_GE(generator.map_type, mode.map_type_min);
    EXPECT_LE(generator.map_type, mode.map_type_max);
    // Counting and comparing go together: the count rules out two backgrounds or none, and the
    // comparison rules out the wrong one.
    int shown = 0;
    for (int map = 0; map < 5; ++map)
        if (Object("Background" + std::to_string(map)).activeSelf()) {
            ++shown;
            EXPECT_EQ(map, generator.map_type);
        }
    EXPECT_EQ(shown, 1);
    // Snow belongs to map 1 alone and clouds to maps 0 to 2, so on map 3 both are off, and so they
    // are in the arena on map 4.
    EXPECT_EQ(Object("Snow").activeSelf(), generator.map_type == 1);
    EXPECT_EQ(Object("Clouds").activeSelf(), generator.map_type <= 2);
    EXPECT_EQ(Object("EnemyBase").activeSelf(), mode.enemy_bar_shown);

    auto& music = Get<engine::AudioSource>("MusicController");
    ASSERT_NE(music.clip, nullptr);
    EXPECT_EQ(music.clip->name(), mode.theme);
    EXPECT_TRUE(music.isPlaying());

    // Start points just outside the view, the base ends beyond them, on every lane.
    for (int lane = 0; lane < 3; ++lane) {
        const engine::Vec3 ally = Object("AllyLane" + std::to_string(lane)).transform().position();
        const engine::Vec3 enemy = Object("EnemyLane" + std::to_string(lane)).transform().position();
        // The view ends at 6.4, so allies start at -7.1 and enemies at 7.1, where a new unit is
        // out of sight.
        EXPECT_NEAR(ally.x, -kViewHalfWidth - 0.7f, 1e-4f);
        EXPECT_NEAR(enemy.x, kViewHalfWidth + 0.7f, 1e-4f);
        EXPECT_FLOAT_EQ(ally.y, kLaneY[lane]);
        EXPECT_FLOAT_EQ(enemy.y, kLaneY[lane]);
    }
    // The base ends lie at -7.4 and 7.4, which is 0.3 beyond the start points. An enemy thus
    // crosses the whole view and the allies' start before it reaches the player's base, and a unit
    // does not touch its own side's end when it appears.
    EXPECT_NEAR(Object("Ally Destroyer").transform().position().x, -kViewHalfWidth - 1, 1e-4f);
    EXPECT_NEAR(Object("Enemy Destroyer").transform().position().x, kViewHalfWidth + 1, 1e-4f);
    // The message is put together only when the check fails, so front() is not called on an empty
    // log.
    EXPECT_TRUE(engine::Log::lines().empty()) << engine::Log::lines().front();
}

// The lambda makes the case name the test's suffix, which GoogleTest requires to be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(Modes, BattleSceneModeTest,
                         ::testing::Values(ModeCase{"Classic", 0, 0, 3, true, "theme_battle"},
                                           ModeCase{"Arena", 1, 4, 4, false, "theme_arena"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleSceneTest, EveryEnemyTheGeneratorCanAskForHasATemplate) {
    LoadBattle();
    auto& selector = Get<game::EnemyUnitsSelector>("EnemySpawner");
    for (const game::ArmyRoster& army : game::kArmyRosters)
        for (std::string_view kind : {army.ranged, army.melee}) {
            // The returned template is checked for null first, since its tag is read next.
            const engine::GameObject* t = selector.GetRegularUnit(kind);
            ASSERT_NE(t, nullptr) << kind;
            EXPECT_EQ(t->tag(), "Enemy") << kind;
        }
    for (std::string_view kind : game::kStrongUnitClasses) EXPECT_NE(selector.GetStrongUnit(kind), nullptr) << kind;
    for (int map = 0; map < 5; ++map) {
        const game::EnemyUnitsSelector::TemplateList* list = selector.BonusUnitsOf(map);
        ASSERT_NE(list, nullptr);
        // The list must match the roster in length, and the loop below refuses null entries.
        // Together they show that no bonus kind of that map was left without a template.
        ASSERT_EQ(list->size(), game::kBonusUnitsByMapType[static_cast<size_t>(map)].size()) << "map " << map;
        for (const auto& t : *list) {
            ASSERT_NE(t.get(), nullptr) << "map " << map;
            EXPECT_EQ(t->tag(), "Enemy");
        }
    }
    EXPECT_TRUE(engine::Log::lines().empty());
}

TEST_F(BattleSceneTest, OnANarrowScreenTheWholeWidthIsSeenAndUnitsStillStartOutsideIt) {
    // The size must be set before the battle loads, because the field is fitted to the view then.
    platform.SetScreenSize({1024, 768});  // 4:3
    LoadBattle();
    const auto& camera = Get<engine::Camera>("Main Camera");
    // Viewport x runs from 0 to 1, so 1 is the right edge. At 4:3 a half-width of 6.4 means a
    // half-height of 4.8, where 16:9 has 3.6: the camera shows more height and does not cut the
    // lanes short.
    EXPECT_NEAR(camera.ViewportToWorldPoint({1, 0, 0}).x, kViewHalfWidth, 1e-3f);
    for (int lane = 0; lane < 3; ++lane) {
        EXPECT_NEAR(Object("AllyLane" + std::to_string(lane)).transform().position().x, -kViewHalfWidth - 0.7f, 1e-3f);
        EXPECT_NEAR(Object("EnemyLane" + std::to_string(lane)).transform().position().x, kViewHalfWidth + 0.7f, 1e-3f);
    }
}

// Each side's base is drawn at its own edge of the view, whatever the screen's shape: a strip of
// wall shows inside the view, the rest beyond it.
TEST_F(BattleSceneTest, TheBasesStandAtTheViewsEdgesOnEveryScreen) {
    for (const engine::Vec2 screen : {engine::Vec2{1280, 720}, engine::Vec2{2400, 1080}, engine::Vec2{1280, 591},
                                      engine::Vec2{1024, 768}}) {
        SCOPED_TRACE(std::to_string(screen.x) + " x " + std::to_string(screen.y));
        platform.SetScreenSize(screen);
        LoadBattle();
        const auto& camera = Get<engine::Camera>("Main Camera");
        const float left = camera.ViewportToWorldPoint({0, 0, 0}).x, right = camera.ViewportToWorldPoint({1, 0, 0}).x;
        for (const auto& [name, edge, inward] :
             {std::tuple{"AllyBaseWall", left, 1.0f}, std::tuple{"EnemyBaseWall", right, -1.0f}}) {
            const auto& wall = Get<game::BaseEdge>(name);
            const float x = wall.transform().position().x;
            EXPECT_NEAR(x + inward * wall.width / 2, edge + inward * wall.shown, 1e-3f) << name;
        }
    }
}

// The maps' moving scenery comes with the map the generator chose, and goes by itself.
struct AmbienceCase {
    const char* name;
    int map_type;
    float first_at;      // seconds after the start by which the first piece is there
    const char* piece;   // its object's name
    bool under_scenery;  // created under the map's "FogBanks", or at the top level
};

class BattleAmbienceTest : public BattleSceneTest, public ::testing::WithParamInterface<AmbienceCase> {
protected:
    // The map is drawn at random on the first tick: battles are loaded until it is the one asked for.
    void LoadMap(int map_type) {
        // Each seed gives one fixed draw, so the search ends at the same seed in each run. The
        // limit keeps it from going on forever if the map cannot be drawn.
        for (int seed = 1; seed < 200; ++seed) {
            engine::Random::Seed(seed);
            LoadBattle();
            if (Get<game::ClassicGenerator>("BattleController").map_type == map_type) return;
        }
        FAIL() << "no seed gives map " << map_type;
    }
    int Pieces(const char* name) {
        int count = 0;
        // The search starts from all the roots because a piece may lie under "FogBanks" or at the
        // top level.
        for (engine::GameObject* root : scene().roots()) count += CountBelow(*root, name);
        return count;
    }
    // Counts the object itself and then everything below it, so a piece is found at any depth.
    static int CountBelow(engine::GameObject& o, std::string_view name) {
        int count = o.name() == name ? 1 : 0;
        for (engine::GameObject* c : o.transform().children()) count += CountBelow(*c, name);
        return count;
    }
};

TEST_P(BattleAmbienceTest, MapSceneryMovesAndEndsByItself) {
    const AmbienceCase& c = GetParam();
    LoadMap(c.map_type);
    // The scene must start without the piece; otherwise finding one later would not show that it
    // was created.
    EXPECT_EQ(Pieces(c.piece), 0);
    Seconds(c.first_at);
    ASSERT_GE(Pieces(c.piece), 1);
    engine::GameObject* piece = FindAny(c.piece);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->transform().parent() == FindAny("FogBanks"), c.under_scenery);
    // The piece is expected to be destroyed during this test. A Ref then reads as null, where the
    // plain pointer would be left pointing at a dead object.
    const engine::Ref<engine::GameObject> first(piece);
    // Where its picture is (a firefly's light flies about its object).
    const auto shownAt = [&] {
        return first->GetComponentInChildren<engine::SpriteRenderer>()->transform().position().x;
    };
    const float x = shownAt();
    Seconds(2);
    ASSERT_NE(first.get(), nullptr);
    EXPECT_GT(shownAt(), x) << "drifts toward the enemy's side";
    Seconds(32);
    EXPECT_EQ(first.get(), nullptr) << "gone once past the view";
    EXPECT_TRUE(engine::Log::lines().empty()) << engine::Log::lines().front();
}

INSTANTIATE_TEST_SUITE_P(Maps, BattleAmbienceTest,
                         ::testing::Values(AmbienceCase{"DarkForestFog", 3, 1.1f, "FogBank", true},
                                           AmbienceCase{"DarkForestFirefly", 3, 10.1f, "Firefly", true},
                                           AmbienceCase{"DesertTumbleweed", 2, 20.1f, "Tumbleweed", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleSceneTest, DarkForestSoundsOnlyWithTheSoundOn) {
    for (const int sound : {1, 0}) {
        // Written before the loads below, so the battle starts with the setting under test. The
        // two rounds share one store, so the second must overwrite the first.
        GlobalData::SetInt("Sound", sound);
        for (int seed = 1; seed < 200; ++seed) {
            engine::Random::Seed(seed);
            LoadBattle();
            if (Get<game::ClassicGenerator>("BattleController").map_type == 3) break;
        }
        // The loop may also run out without finding the map. This check tells that apart from a
        // sound that is wrongly on or off.
        ASSERT_EQ(Get<game::ClassicGenerator>("BattleController").map_type, 3);
        eng.Advance(1);
        EXPECT_EQ(Object("AmbientSound").activeSelf(), sound != 0) << "sound " << sound;
    }
}

TEST_F(BattleSceneTest, SummonsAndParasitesHaveTheirTemplates) {
    LoadBattle();
    auto& spawner = Get<game::AdditionalUnitsSpawner>("AdditionalUnitsSpawner");
    EXPECT_EQ(game::AdditionalUnitsSpawner::instance.get(), &spawner);
    // Summons fight for the player and carry the "Ally" tag; the parasites below come out as
    // enemies.
    for (std::string_view code : {"Undead", "Turret"}) {
        const engine::GameObject* t = spawner.GetUnitPref(code);
        ASSERT_NE(t, nullptr) << code;
        EXPECT_EQ(t->tag(), "Ally") << code;
    }
    for (int kind = 1; kind <= 5; ++kind) {
        const engine::GameObject* t = spawner.GetParasitePref(kind);
        ASSERT_NE(t, nullptr) << "infection kind " << kind;
        EXPECT_EQ(t->tag(), "Enemy") << "infection kind " << kind;
    }
    spawner.SpawnUnit("Undead", -2, kLaneY[1]);
    // UnitsTagged looks only at the children of "Units", so a count of one also shows where the
    // summon was put.
    ASSERT_EQ(UnitsTagged("Ally").size(), 1u) << "summons join the units on the field";
}

// ---- Cards and lane buttons ----

struct SlotCase {
    const char* kind;  // what the store holds under the slot key
    int cost;          // the card's cost; 0 for a card that stays empty
    bool usable;
};

TEST_F(BattleSceneTest, SixCardsReadTheirSlotsAndOddSlotsStayEmpty) {
    // An edited store: a summoned helper and an unknown class must not become free summons.
    const SlotCase slots[6] = {{"Warrior", 8, true}, {"Dark Knight", 30, true}, {"", 0, false},
                               {"Undead", 0, false}, {"Bogus", 0, false},       {"Shieldman", 20, true}};
    // The store's keys count from 1 and the array from 0: slots[0] goes to "Slot1" and slots[5] to
    // "Slot6".
    for (int i = 0; i < 6; ++i) GlobalData::SetString("Slot" + std::to_string(i + 1), slots[i].kind);
    LoadBattle();
    for (int i = 0; i < 6; ++i) {
        const std::string name = "Slot" + std::to_string(i + 1);
        SCOPED_TRACE(name);
        auto& card = Get<game::DefaultUnitButton>(name);
        EXPECT_EQ(card.enabled(), slots[i].usable);
        const engine::ui::Label& cost = *card.txt_unit_cost.get();
        // An unusable card shows an empty cost, not "0", which would look like a free unit.
        EXPECT_EQ(cost.text, slots[i].usable ? std::to_string(slots[i].cost) : "");
        if (slots[i].usable) {
            EXPECT_EQ(card.unit_name, slots[i].kind);
            // The avatar took its row: a real size instead of the empty card's none.
            EXPECT_GT(card.unit_avatar->gameObject().GetComponent<engine::ui::RectTransform>()->size.x, 0);
        }
    }
    // With mana for all, only the usable cards can be clicked.
    GiveMana(100);
    // The usable cards cost 8, 30 and 20, or 58 together, so with 100 mana a refused click can
    // only come from the card being off.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(ButtonOf("Slot" + std::to_string(i + 1)).Click(), slots[i].usable) << "Slot" << i + 1;
}

TEST_F(BattleSceneTest, LaneButtonsAreNumberedByTheirNinthCharacterAndSitBelowTheirLanes) {
    LoadBattle();
    for (int lane = 0; lane < 3; ++lane) {
        const std::string name = "SpawnBtn" + std::to_string(lane);
        engine::GameObject& button = Object(name);
        EXPECT_EQ(name.substr(8), std::to_string(lane));
        EXPECT_EQ(button.GetComponent<game::DefaultSpawnButtons>()->button_id, lane);
        EXPECT_FALSE(button.activeSelf()) << "hidden when the battle starts";
        // Canvas pixels from the centre (100 per world unit, the view's centre 0.3 below the
        // origin): the button hangs below its lane's feet line, in the grass where no unit
        // stands, and above the next lane's units' heads.
        const float feet = (kLaneY[lane] + 0.3f) * 100;
        const auto* rect = button.GetComponent<engine::ui::RectTransform>();
        ASSERT_NE(rect, nullptr);
        const float top = button.transform().localPosition.y + rect->size.y / 2;
        EXPECT_LE(top, feet);
        EXPECT_GT(top, feet - 20);
        if (lane < 2) {
            EXPECT_GT(top - rect->size.y, (kLaneY[lane + 1] + 0.3f) * 100 + 70) << "over the heads below";
        }
    }
}

TEST_F(BattleSceneTest, CardThenLaneSummonsAWarriorAtThatLanesStart) {
    LoadBattle();
    // 20 mana pays for two Warriors at 8 each, which is why the lane buttons can still be expected
    // after the first summon.
    GiveMana(20);
    ASSERT_TRUE(Click("Slot1"));
    // Choosing a card is what brings up the lane buttons; until then they are hidden.
    for (int lane = 0; lane < 3; ++lane) EXPECT_TRUE(Shown("SpawnBtn" + std::to_string(lane)));
    ASSERT_TRUE(Click("SpawnBtn1"));

    const std::vector<engine::GameObject*> allies = UnitsTagged("Ally");
    ASSERT_EQ(allies.size(), 1u);
    EXPECT_EQ(allies[0]->name(), "Warrior");
    const engine::Vec3 at = allies[0]->transform().position();
    EXPECT_NEAR(at.y, kLaneY[1], 1e-4f);
    // Created at the start point and walking in since.
    EXPECT_GE(at.x, -kViewHalfWidth - 0.7f - 1e-4f);
    // Still left of the view: the unit lies between -7.1 and -6.4, so the player sees it walk in
    // and not pop up.
    EXPECT_LT(at.x, -kViewHalfWidth);
    // The cost leaves 12. The extra 0.1 allows for mana that has come in during the frames since.
    EXPECT_LT(Controller().CurrentMana, 20 - 8 + 0.1f);
    EXPECT_EQ(game::GlobalStats::UnitsSummoned(), 1);
    // 12 mana left pays for another Warrior: the lane buttons stay.
    EXPECT_TRUE(Shown("SpawnBtn0"));
}

// Nothing of the interface over the field catches a tap meant for a unit: a tinker tapped on
// the field places its turret.
TEST_F(BattleSceneTest, ATapOnATinkerOnTheFieldReachesIt) {
    // The slot and the kind's own key have to be in the store before loading, as the card is set
    // up from them.
    GlobalData::SetString("Slot1", "Tinker");
    GlobalData::SetInt("Tinker", 1);
    LoadBattle();
    GiveMana(30);
    ASSERT_TRUE(Click("Slot1"));
    ASSERT_TRUE(Click("SpawnBtn0"));
    Seconds(4);  // into the view, clear of the lane buttons
    const std::vector<engine::GameObject*> allies = UnitsTagged("Ally");
    ASSERT_EQ(allies.size(), 1u);
    auto* tinker = allies[0]->GetComponent<game::UnitManager>();
    // Aims at the middle of the collider. The offset is local to the unit, so it has to go through
    // the transform to become a point in the world.
    const engine::Vec2 at =
        allies[0]->transform().TransformPoint(allies[0]->GetComponent<engine::BoxCollider>()->offset);
    const engine::Vec3 screen = Get<engine::Camera>("Main Camera").WorldToScreenPoint({at.x, at.y, 0});
    ASSERT_GT(screen.x, 200) << "walked in";
    // If the interface covered this point, the tap would go to it and never reach the unit.
    EXPECT_FALSE(eng.ui().IsPointerOverUi({screen.x, screen.y}));
    // Down and Up with the same finger number at the same place make one tap. The frames that
    // follow give the game time to act on it.
    eng.InjectFinger({engine::FingerEvent::Kind::Down, 1, {screen.x, screen.y}});
    eng.InjectFinger({engine::FingerEvent::Kind::Up, 1, {screen.x, screen.y}});
    eng.Advance(2);
    // The tinker's only turret is used up, and the second ally on the field is the one it placed.
    EXPECT_EQ(tinker->turrets, 0);
    EXPECT_EQ(UnitsTagged("Ally").size(), 2u) << "the turret stands beside it";
}

TEST_F(BattleSceneTest, EnemiesArriveFromTheRightAndWalkIn) {
    LoadLaterBattle();
    EXPECT_TRUE(UnitsTagged("Enemy").empty());
    Seconds(3.2f);
    const std::vector<engine::GameObject*> enemies = UnitsTagged("Enemy");
    ASSERT_FALSE(enemies.empty());
    const engine::Vec3 first = enemies[0]->transform().position();
    EXPECT_GT(first.x, kViewHalfWidth);
    EXPECT_TRUE(
        std::any_of(std::begin(kLaneY), std::end(kLaneY), [&](float y) { return std::fabs(first.y - y) < 1e-3f; }));
    Seconds(2);
    EXPECT_LT(enemies[0]->transform().position().x, first.x);
}

// A card tap that cannot summon answers: the card shakes and the mana count flashes, and nothing
// is chosen or paid. The card's gauge shows how close its cost is meanwhile.
TEST_F(BattleSceneTest, ATapOnACardWithoutEnoughManaShakesItAndFlashesTheMana) {
    LoadLaterBattle();
    GiveMana(4);
    engine::GameObject& card = Object("Slot1");
    const float restX = card.transform().localPosition.x;
    const engine::Color restColour = Get<engine::ui::Label>("TxtCurrentMana").color;
    EXPECT_NEAR(Get<engine::ui::Image>("ManaGauge").fillAmount, 0.5f, 0.02f) << "4 of the Warrior's 8";

    EXPECT_FALSE(ButtonOf("Slot1").Click());
    eng.Advance(3);
    EXPECT_NE(card.transform().localPosition.x, restX);
    EXPECT_NE(Get<engine::ui::Label>("TxtCurrentMana").color, restColour);
    EXPECT_TRUE(Controller().ChoosedUnit.empty());
    EXPECT_FALSE(Shown("SpawnBtn0"));
    EXPECT_GE(Controller().CurrentMana, 4) << "nothing paid";

    Seconds(0.5f);
    EXPECT_EQ(card.transform().localPosition.x, restX);
    EXPECT_EQ(Get<engine::ui::Label>("TxtCurrentMana").color, restColour);

    // Affordable: the card is lit, the gauge has done its work, and a tap chooses as always.
    GiveMana(8);
    EXPECT_FALSE(Shown("ManaGauge"));
    ASSERT_TRUE(Click("Slot1"));
    eng.Advance(3);
    EXPECT_EQ(card.transform().localPosition.x, restX) << "no cue for a tap that works";
    EXPECT_TRUE(Shown("SpawnBtn0"));
}

TEST_F(BattleSceneTest, AMinuteOfBattleWithSummonsOnEveryLaneRunsThrough) {
    LoadBattle();
    int summons = 0;
    for (int second = 0; second < 60; ++second) {
        if (Controller().CurrentMana >= 8 && !Controller().isGameFinished) {
            // The card is clicked only while the lane buttons are hidden. After a summon that
            // leaves enough mana they stay up, and the card is still chosen.
            if (!Shown("SpawnBtn0")) ButtonOf("Slot1").Click();
            // The remainder takes the lanes in turn: 0, 1, 2 and 0 again. A click that was not
            // accepted is not counted as a summon.
            if (ButtonOf("SpawnBtn" + std::to_string(second % 3)).Click()) ++summons;
        }
        Seconds(1);
    }
    EXPECT_GT(summons, 5);
    // Dead and living enemies are added, so the check does not depend on how well the Warriors
    // fought, only on enough enemies having come.
    EXPECT_GT(game::GlobalStats::EnemiesKilled() + static_cast<int>(UnitsTagged("Enemy").size()), 5);
    // Game time: the hit slow-motion after blows makes it run a little behind the frames.
    EXPECT_GT(Controller().CurrentRoundTime, 45);
    EXPECT_LE(Controller().CurrentRoundTime, 60.01f);
    EXPECT_TRUE(engine::Log::lines().empty()) << engine::Log::lines().front();
}

// ---- Battle speed ----

// "x2" runs two engine frames per displayed frame; the choice is kept for the next battles, and
// the menus run at normal speed.
TEST_F(BattleSceneTest, TheSpeedButtonDoublesThePaceAndIsRememberedBetweenBattles) {
    LoadLaterBattle();
    EXPECT_EQ(eng.framesPerDisplay(), 1);
    ASSERT_TRUE(Click("BtnSpeed"));
    EXPECT_EQ(eng.framesPerDisplay(), 2);
    EXPECT_EQ(GlobalData::GetInt("BattleSpeed"), 2);
    const float clock = Controller().CurrentRoundTime;
    eng.Advance(30);  // displayed frames
    EXPECT_NEAR(Controller().CurrentRoundTime - clock, 1.0f, 0.15f) << "a second of battle in half a second";

    Load(game::kBattleScene);
    EXPECT_EQ(eng.framesPerDisplay(), 2) << "the next battle starts fast";
    Load(game::kMenuScene);
    EXPECT_EQ(eng.framesPerDisplay(), 1);
    Load(game::kBattleScene);
    ASSERT_TRUE(Click("BtnSpeed"));
    EXPECT_EQ(eng.framesPerDisplay(), 1);
    EXPECT_EQ(GlobalData::GetInt("BattleSpeed"), 1);
}

// ---- Pause ----

TEST_F(BattleSceneTest, PauseFreezesTheBattleAndResumeContinuesIt) {
    LoadLaterBattle();
    ASSERT_TRUE(Click("BtnPause"));
    Seconds(0.15f);
    EXPECT_TRUE(Shown("PausePanel"));
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FALSE(Get<engine::AudioSource>("MusicController").isPlaying());
    const float clock = Controller().CurrentRoundTime;
    Seconds(1);
    EXPECT_EQ(Controller().CurrentRoundTime, clock);
    EXPECT_EQ(Text("TxtResume"), "Resume");
    EXPECT_EQ(Text("TxtPause"), "Pause");

    ASSERT_TRUE(Click("BtnResume"));
    EXPECT_EQ(engine::Time::timeScale(), 1);
    Seconds(0.15f);
    EXPECT_FALSE(Shown("PausePanel"));
    Seconds(1);
    EXPECT_GT(Controller().CurrentRoundTime, clock + 0.9f);
}

TEST_F(BattleSceneTest, MenuOnThePausePanelLeavesForTheMenu) {
    LoadBattle();
    ASSERT_TRUE(Click("BtnPause"));
    Seconds(0.15f);
    ASSERT_TRUE(ButtonOf("BtnMenu").Click());
    // The battle is still stopped when this button is clicked, so the way to the menu must not
    // wait for battle time to pass.
    EXPECT_EQ(RunUntilSceneChanges(), game::kMenuScene);
}

// ---- The end of the battle ----

// Walks `unit` into the base-end trigger it is heading for.
void Reach(engine::GameObject& unit, engine::GameObject& end) {
    // Only x changes, so the unit stays on its lane. The contact is noticed in a later frame, so
    // callers let time run before they check the result.
    unit.transform().SetPosition({end.transform().position().x, unit.transform().position().y, 0});
}

TEST_F(BattleSceneTest, FallOfTheEnemyBaseShowsTheVictoryScreenAndLeadsToTheInventory) {
    LoadBattle();
    GiveMana(20);
    ASSERT_TRUE(Click("Slot1"));
    ASSERT_TRUE(Click("SpawnBtn2"));
    Controller().enemy_health = 8;  // one Warrior's worth
    Reach(*UnitsTagged("Ally").at(0), Object("Enemy Destroyer"));
    eng.Advance(2);
    EXPECT_TRUE(Controller().isGameFinished);
    EXPECT_EQ(Text("TxtEnemyHp"), "0");
    EXPECT_FALSE(Shown("EndScreen"));

    Seconds(1.6f);
    EXPECT_TRUE(Shown("EndScreen"));
    EXPECT_TRUE(Shown("BtnContinue"));
    EXPECT_FALSE(Object("BtnRestart").activeSelf());
    EXPECT_EQ(Text("EndTitle"), "Level 1 complete!");
    EXPECT_NE(Text("EndTip").find("Archer"), std::string::npos) << "the new unit and where to put it";
    EXPECT_EQ(Text("TxtContinue"), "Continue");
    EXPECT_EQ(GlobalData::GetInt("MaxLevel"), 2);
    EXPECT_EQ(GlobalData::GetInt("StatsVictories"), 1);

    ASSERT_TRUE(Click("BtnContinue"));
    EXPECT_EQ(RunUntilSceneChanges(), game::kInventoryScene);
}

TEST_F(BattleSceneTest, FallOfThePlayersBaseShowsOnlyTheDefeatTitleAndRestarts) {
    LoadLaterBattle();
    Seconds(3.2f);  // the first enemy is on its way
    ASSERT_FALSE(UnitsTagged("Enemy").empty());
    Controller().AllyHealth = 5;
    Reach(*UnitsTagged("Enemy").at(0), Object("Ally Destroyer"));
    Seconds(1.7f);
    EXPECT_TRUE(Shown("EndScreen"));
    EXPECT_TRUE(Shown("BtnRestart"));
    EXPECT_FALSE(Object("BtnContinue").activeSelf());
    EXPECT_EQ(Text("EndTitle"), "Game over.");
    EXPECT_EQ(Text("EndEnemiesKilled"), "");
    EXPECT_EQ(Text("EndTip").substr(0, 4), "Tip:") << "what helps, under the title";
    EXPECT_EQ(Text("TxtAllyHp"), "0");
    EXPECT_EQ(GlobalData::GetInt("StatsDefeats"), 2);

    ASSERT_TRUE(Click("BtnRestart"));
    EXPECT_EQ(RunUntilSceneChanges(), game::kBattleScene);
}

// ---- The first battle's tutorial ----

// The first battle teaches before it tests: nothing comes and the clock stands while the player
// reads and chooses; the mana grows. The first summon starts the enemy side as in any battle.
TEST_F(BattleSceneTest, FirstBattleHoldsTheEnemySideUntilTheFirstSummon) {
    LoadBattle();
    ASSERT_TRUE(Controller().holdUntilFirstSummon);
    Seconds(40);
    EXPECT_TRUE(UnitsTagged("Enemy").empty());
    EXPECT_EQ(Controller().CurrentRoundTime, 0);
    EXPECT_FALSE(Controller().isGameFinished);
    EXPECT_GT(Controller().CurrentMana, 60);

    ASSERT_TRUE(Click("Slot1"));
    ASSERT_TRUE(Click("SpawnBtn1"));
    EXPECT_FALSE(Controller().holdUntilFirstSummon);
    Seconds(3.2f);
    EXPECT_FALSE(UnitsTagged("Enemy").empty()) << "the first enemy follows the usual first wait";
    EXPECT_NEAR(Controller().CurrentRoundTime, 3.2f, 0.3f);
}

TEST_F(BattleSceneTest, ALaterBattleHoldsNothing) {
    LoadLaterBattle();
    EXPECT_FALSE(Controller().holdUntilFirstSummon);
    Seconds(3.2f);
    EXPECT_FALSE(UnitsTagged("Enemy").empty());
}

TEST_F(BattleSceneTest, FirstBattleTellsTheStoryThenGuidesCardLaneAndBoost) {
    LoadBattle();
    // The story does not open at once: it is hidden on the first frame and shown by 1.1 seconds.
    EXPECT_FALSE(Shown("StoryPanel"));
    Seconds(1.1f);
    EXPECT_TRUE(Shown("StoryPanel"));
    EXPECT_TRUE(Shown("TxtWarrior1"));
    Seconds(2.5f);
    // The typewriter has to be done by now, since the label holds only as much of the line as has
    // been typed.
    EXPECT_EQ(TypedText("TxtWarrior1"), "Villagers said they saw few goblins around here...");
    // Each line follows the one before; the story ends before the hints begin.
    for (int i = 0; i < 200 && !Shown("TxtWarrior3"); ++i) eng.Advance(3);
    EXPECT_TRUE(Shown("TxtWarrior3"));
    EXPECT_FALSE(Shown("TxtWarrior1"));
    for (int i = 0; i < 300 && Shown("StoryPanel"); ++i) eng.Advance(3);
    ASSERT_FALSE(Shown("StoryPanel"));

    // The first card is affordable by now: the first hint points at it.
    ASSERT_GE(Controller().CurrentMana, 8);
    // The hint reacts to the mana and the closed story in the next frame, not at once.
    eng.Advance(1);
    EXPECT_TRUE(Shown("Tutorial1"));
    ASSERT_TRUE(Click("Slot1"));
    // The hints form a chain: choosing a card ends the first and brings the second, and a summon
    // ends the second and brings the third.
    EXPECT_FALSE(Shown("Tutorial1"));
    EXPECT_TRUE(Shown("Tutorial2"));
    ASSERT_TRUE(Click("SpawnBtn0"));
    eng.Advance(1);
    EXPECT_FALSE(Shown("Tutorial2"));
    EXPECT_TRUE(Shown("Tutorial3"));
    Seconds(6);
    // Only the first sentence, 35 characters long, is compared. A text still shorter than that is
    // taken whole by substr and fails the comparison.
    EXPECT_EQ(TypedText("TxtTutorial3").substr(0, 35), "Great! Reinforcement has been sent.");

    // Boosting is what the last hint asks for.
    GiveMana(Controller().UpgradeCost + 1);
    // The mana given is one more than the boost costs, so the click cannot be refused for lack of
    // it.
    ASSERT_TRUE(Click("ManaButton"));
    eng.Advance(1);
    EXPECT_FALSE(Shown("Tutorial3"));
}

TEST_F(BattleSceneTest, TutorialSpeaksThePlayersLanguage) {
    // Set before loading, because the labels get their language when the battle starts.
    GlobalData::SetString("Language", "ru");
    LoadBattle();
    EXPECT_EQ(Text("TxtTutorial1"), "Воину нужна Ваша помощь! Нажмите эту кнопку, чтобы выбрать юнита.");
    // The whole line can be read here before the story has begun, unlike the typed text in the
    // test above.
    EXPECT_EQ(Text("TxtWarrior3"), "Мне срочно нужно подкрепление!");
    EXPECT_EQ(Text("TxtPause"), "Пауза");
}

struct LaterBattle {
    const char* name;
    // Three separate signs of earlier play. In the cases below the highest level, the victories or
    // the defeats differ from a new player's values.
    int max_level, victories, defeats;
};

class LaterBattleTest : public BattleSceneTest, public ::testing::WithParamInterface<LaterBattle> {};

TEST_P(LaterBattleTest, ShowsNoTutorial) {
    GlobalData::SetInt("MaxLevel", GetParam().max_level);
    GlobalData::SetInt("StatsVictories", GetParam().victories);
    GlobalData::SetInt("StatsDefeats", GetParam().defeats);
    LoadBattle();
    // One sign is enough: a defeat at level 1, or level 3 with no result recorded, already means
    // that this is not the first battle.
    EXPECT_FALSE(game::BattleTutorial::IsFirstBattle());
    // With 30 mana the first card is affordable, the condition under which the first hint would
    // appear in a first battle.
    GiveMana(30);
    // Twelve seconds go well past the moment when a first battle would open its story, and the
    // panels are checked after each second so that one shown briefly is more likely to be caught.
    for (int i = 0; i < 12; ++i) {
        Seconds(1);
        for (const char* panel : {"StoryPanel", "Tutorial1", "Tutorial2", "Tutorial3"}) EXPECT_FALSE(Shown(panel));
    }
}

INSTANTIATE_TEST_SUITE_P(Progress, LaterBattleTest,
                         ::testing::Values(LaterBattle{"AfterADefeat", 1, 0, 1}, LaterBattle{"AfterAVictory", 2, 1, 0},
                                           LaterBattle{"HigherLevelOnly", 3, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace content::testing
