// Units play their sounds only when the battle's sound manager grants them: the attack sound at
// each attack start, the spawn sound of an entering enemy (on its visual root) and of a turret.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "game/presentation/audio_manager.h"
#include "tests/game/battle/lane_fixture.h"

namespace game {
namespace {

class UnitSoundsTest : public testing::LaneTest {
protected:
    void AddSound(bool on) {
        GlobalData::SetInt("Sound", on ? 1 : 0);
        engine::GameObject& o = scene().CreateObject("Audio");
        o.AddComponent<engine::AudioSource>();
        o.AddComponent<AudioManager>();
    }
    int Played(std::string_view clip) { return platform.nullMixer().PlayCount(clip); }
};

TEST_F(UnitSoundsTest, GrantedSoundsPlayAndRefusedOnesDoNot) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "sound on" : "sound off");
        AddSound(on);
        platform.nullMixer().ClearPlayed();
        engine::GameObject& warrior = Spawn("Warrior", -0.2f);
        engine::GameObject& goblin = Spawn("Goblin Melee", 0.2f);
        engine::GameObject& turret = Spawn("Turret", -6);
        Frames(3);
        const UnitData& g = *testing::ShippedUnits().FindUnitData("Goblin Melee");
        const UnitData& w = *testing::ShippedUnits().FindUnitData("Warrior");
        const UnitData& t = *testing::ShippedUnits().FindUnitData("Turret");
        EXPECT_EQ(Played(g.spawn_sfx), on ? 1 : 0) << "an entering enemy";
        EXPECT_EQ(Played(t.spawn_sfx), on ? 1 : 0) << "a turret";
        EXPECT_GE(Played(w.hit_sfx), on ? 1 : 0) << "the warrior's attack start";
        EXPECT_EQ(Played(w.hit_sfx) > 0, on);
        // The enemy's spawn sound has a source of its own on the visual root.
        const auto* spawnSource = goblin.transform().GetChild(0)->GetComponent<engine::AudioSource>();
        EXPECT_EQ(spawnSource != nullptr, on);
        if (spawnSource) {
            EXPECT_EQ(spawnSource->clip->name(), g.spawn_sfx);
            EXPECT_FALSE(spawnSource->playOnAwake);
        }
        EXPECT_EQ(Unit(warrior).audio_s->volume, w.hit_sfx_volume);
        scene().Destroy(warrior);
        scene().Destroy(goblin);
        scene().Destroy(turret);
        Frames(1);
    }
}

}  // namespace
}  // namespace game
