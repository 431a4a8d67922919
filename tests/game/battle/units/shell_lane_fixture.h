#pragma once
// A battle lane for projectile tests: the lane fixture plus the services shots report to (a
// particle spawner whose effects are plain markers, so no effect draws from the random source,
// and optionally the sound throttle), and helpers to find the projectiles in flight and to make
// stationary targets that take blows without striking back.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/battle/units/shell_manager.h"
#include "game/presentation/audio_manager.h"
#include "game/presentation/particles_manager.h"
#include "tests/game/battle/lane_fixture.h"

namespace game::testing {

// Health is a float: a blow taken from a deep pool is exact only to the pool's precision.
inline constexpr float kHealthTolerance = 0.01f;

class ShellLaneTest : public LaneTest {
protected:
    ShellLaneTest() {
        markers_.push_back(std::make_unique<engine::GameObject>("Shell Hit Marker"));
        markers_.push_back(std::make_unique<engine::GameObject>("Shell Block Marker"));
        trashcan_ = &scene().CreateObject("Particles Trashcan");
        particles_ = &scene().CreateObject("Particles").AddComponent<ParticlesManager>();
        particles_->shell_hit = *markers_[0];
        particles_->shell_block_particle = *markers_[1];
        particles_->particles_trashcan = *trashcan_;
    }

    // The battle's sound throttle; units made after it take it on their first tick.
    AudioManager& AddSound(bool on) {
        GlobalData::SetInt("Sound", on ? 1 : 0);
        engine::GameObject& o = scene().CreateObject("Audio");
        o.AddComponent<engine::AudioSource>();
        return o.AddComponent<AudioManager>();
    }
    int Played(std::string_view clip) { return platform.nullMixer().PlayCount(clip); }

    // Effects spawned so far, by marker.
    int Effects(std::string_view marker) const {
        const auto& kids = trashcan_->transform().children();
        return static_cast<int>(std::count_if(kids.begin(), kids.end(), [&](const engine::GameObject* o) {
            return o->name() == marker && !o->isBeingRemoved();
        }));
    }
    int ShellHitEffects() const { return Effects("Shell Hit Marker"); }
    int ShellBlockEffects() const { return Effects("Shell Block Marker"); }

    // Projectiles in the scene, oldest first, not counting those whose removal is due.
    std::vector<ShellManager*> Shells() {
        std::vector<ShellManager*> found;
        for (engine::GameObject* o : scene().roots())
            if (auto* s = o->GetComponent<ShellManager>(); s && !o->isBeingRemoved()) found.push_back(s);
        return found;
    }
    // The projectiles made since `before` (a list taken with Shells()), in creation order.
    std::vector<ShellManager*> NewShells(const std::vector<ShellManager*>& before) {
        std::vector<ShellManager*> made;
        for (ShellManager* s : Shells())
            if (std::find(before.begin(), before.end(), s) == before.end()) made.push_back(s);
        return made;
    }
    void ClearShells() {
        for (ShellManager* s : Shells()) scene().Destroy(s->gameObject());
        Frames(1);
    }

    // A template of `unit_class` that stands still, never attacks on its own (its blade does
    // nothing), bleeds, is pushed and is poisoned by nothing, and has a deep pool of health.
    const engine::GameObject& Target(std::string_view unit_class, std::vector<Perks> perks = {}) {
        return Variant(unit_class, [&](UnitData& d) {
            d.Perks = std::move(perks);
            d.health = 5000;
            d.damage = 0;
            d.move_speed = 0;
            d.canBePushed = false;
            d.canBleed = false;
            d.canBePoisoned = false;
            d.canBeInfected = false;
        });
    }
    // A shooter of `unit_class` that stands still, with only the given perks, and no knock-back.
    const engine::GameObject& Shooter(std::string_view unit_class, std::vector<Perks> perks = {}) {
        return Variant(unit_class, [&](UnitData& d) {
            d.Perks = std::move(perks);
            d.move_speed = 0;
            d.punch_chance = 0;
        });
    }
    // A unit placed and past its first tick, whose attacks start only when the test fires.
    UnitManager& Place(const engine::GameObject& tmpl, float x, int lane = 1, bool holdFire = true) {
        UnitManager& u = Unit(Spawn(tmpl, x, lane));
        Frames(1);
        if (holdFire) u.canAttack = false;
        return u;
    }

    ParticlesManager* particles_ = nullptr;
    engine::GameObject* trashcan_ = nullptr;
    std::vector<std::unique_ptr<engine::GameObject>> markers_;
};

}  // namespace game::testing
