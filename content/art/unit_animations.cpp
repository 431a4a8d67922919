// The clips and state machines of the unit kinds. Clips are written as offsets from the rig's
// rest pose at a few times; every clip of a kind keys the same parts, because the animator does
// not blend: a part one clip moves must be put back by every other clip.
#include <algorithm>
#include <map>
#include <set>
#include <span>

#include "content/art/unit_design.h"
#include "content/art/unit_look.h"
#include "content/art/unit_rig.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"

namespace game::art {
namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimatorCondition;
using engine::AnimatorTransition;
using engine::Vec2;

// A default-constructed Offset is the rest pose: zero turn, zero move, scale 1. Rotation and move
// are added to the part's rest values in `Build`, while scale is written to the track as it
// stands.
struct Offset {
    float rotation = 0;
    Vec2 move{};          // design units
    Vec2 scale{1, 1};
};

// Parts that share a joint with an arm and must turn with it.
const std::map<std::string, std::string, std::less<>>& Followers() {
    // Maps each follower to its leader. Once the leader has keys, `Build` uses those and ignores
    // keys given to the follower itself, so a motion animates "FrontArm" and leaves "Weapon"
    // alone.
    static const std::map<std::string, std::string, std::less<>> followers = {
        {"Weapon", "FrontArm"}, {"BackWeapon", "BackArm"}, {"Shuriken1", "BackArm"}, {"Shuriken2", "BackArm"}};
    return followers;
}

// Pieces no clip moves: the unit code shows and hides them, or they have a state machine of
// their own.
bool Still(const RigPart& part) {
    // `Build` skips these parts entirely, so keys written for them have no effect and their
    // transforms stay under the control of other code.
    return part.name == "Shadow" || part.name == "Turret" || part.name == "HealAura" || part.name == "Quiver";
}

// Collects offsets by part name and time, then `Build` turns them into tracks for the rig's parts.
// Names the rig lacks are accepted and dropped, because `Build` walks the rig and not the keys;
// that is why motions can key "Tail" or "Spikes" unconditionally. Calls with exactly the same time
// share one Offset, so `Rot` and `Move` at one time combine, and a second `Rot` there replaces the
// first.
class ClipWriter {
public:
    // The rig is held by reference and must outlive the writer. `k_` turns design units into world
    // units at the unit's size: with a look scale of 1, a move of 10 becomes 0.072.
    ClipWriter(const UnitRig& rig, const UnitLook& look, bool scales)
        : rig_(rig), k_(kWorldPerDesignUnit * look.scale), scales_(scales) {}

    bool Has(std::string_view part) const {
        return std::any_of(rig_.parts.begin(), rig_.parts.end(), [&](const RigPart& p) { return p.name == part; });
    }

    // Keys of one part at a time (offsets from rest); times are seconds.
    ClipWriter& Rot(std::string_view part, float t, float degrees) {
        Key(part, t).rotation = degrees;
        return *this;
    }
    ClipWriter& Move(std::string_view part, float t, Vec2 d) {
        Key(part, t).move = d;
        return *this;
    }
    ClipWriter& Pose(std::string_view part, float t, float degrees, Vec2 d) {
        // Sets turn and move together and leaves any scale already keyed at this time untouched.
        Offset& o = Key(part, t);
        o.rotation = degrees;
        o.move = d;
        return *this;
    }
    ClipWriter& Scale(std::string_view part, float t, Vec2 s) {
        Key(part, t).scale = s;
        return *this;
    }
    // The same vertical move for every upper-body part (a bob or a hop).
    ClipWriter& Bob(float t, float dy, std::span<const std::string_view> parts) {
        // Adds to the move already keyed at `t`, unlike `Move` and `Pose`, which overwrite it. A
        // bob must therefore come after them at the same time, and bobbing a part twice at one
        // time doubles the lift.
        for (std::string_view p : parts)
            if (Has(p)) Key(p, t).move.y += dy;
        return *this;
    }
    // Lets callers pass a braced list. The span only borrows the list's storage, which lives until
    // the call returns.
    ClipWriter& Bob(float t, float dy, std::initializer_list<std::string_view> parts) {
        return Bob(t, dy, std::span<const std::string_view>(parts.begin(), parts.size()));
    }

    std::shared_ptr<const AnimationClip> Build(std::string name, float length, bool loop) const {
        auto clip = std::make_shared<AnimationClip>(std::move(name), length, loop);
        for (const RigPart& part : rig_.parts) {
            if (Still(part)) continue;
            auto f = Followers().find(part.name);
            // A follower borrows its leader's offsets but applies them to its own rest pose:
            // "FrontArm" at +155 turns "Weapon" 155 degrees from the weapon's rest angle. If the
            // leader has no keys, the follower's own keys count.
            const std::string& source = f != Followers().end() && keys_.count(f->second) ? f->second : part.name;
            auto it = keys_.find(source);
            std::map<float, Offset> keys;
            if (it != keys_.end()) keys = it->second;
            // A part without keys still gets one rest key at time 0. This is what puts back a part
            // that another clip has moved, so dropping it would leave limbs stuck after a change
            // of state.
            if (keys.empty()) keys[0] = Offset{};
            // AddTrack may move earlier tracks, so each is filled before the next is added.
            auto channel = [&](AnimatedProperty property, auto value) {
                engine::AnimationTrack& track = clip->AddTrack(part.name, property);
                // Every channel gets a key at every time of the part. With moves at 0 and 1 and
                // only a `Rot` at 0.5, the position tracks also get a key at 0.5, which pulls the
                // part back to its rest position there.
                for (const auto& [t, o] : keys) track.Key(t, value(o));
            };
            channel(AnimatedProperty::PositionX, [&](const Offset& o) { return part.position.x + o.move.x * k_; });
            channel(AnimatedProperty::PositionY, [&](const Offset& o) { return part.position.y + o.move.y * k_; });
            channel(AnimatedProperty::Rotation, [&](const Offset& o) { return part.rotation + o.rotation; });
            // Without `scales_` the scale keys are discarded, so `Scale` only shows on the plans
            // for which `MakeController` turns it on.
            if (scales_) {
                channel(AnimatedProperty::ScaleX, [](const Offset& o) { return o.scale.x; });
                channel(AnimatedProperty::ScaleY, [](const Offset& o) { return o.scale.y; });
            }
        }
        return clip;
    }

private:
    // A key not given for some channel holds that channel at rest.
    Offset& Key(std::string_view part, float t) { return keys_[std::string(part)][t]; }

    const UnitRig& rig_;
    float k_;
    bool scales_;
    std::map<std::string, std::map<float, Offset>, std::less<>> keys_;
};

// The upper body moves as one on a bob.
constexpr std::string_view kUpperBody[] = {"Head", "FrontArm", "BackArm", "Cape", "Shield", "Torso"};

// ---- walking ----

void HumanoidWalk(ClipWriter& w, const UnitLook& l, float L, bool rangeStance) {
    // Five keys a quarter period apart, the last equal to the first so that the loop closes
    // without a jump. Each arm swings against the leg of the same side, and less widely when it
    // holds a weapon or is a zombie's.
    const bool holding = l.weapon != Weapon::None;
    const float leg = 22, arm = l.zombieArms ? 5.0f : holding ? 10.0f : 16.0f;
    for (int i = 0; i <= 4; ++i) {
        const float t = L * i / 4;
        // Phase runs 1, 0, -1, 0, 1 over the five keys: full stride, passing, opposite stride,
        // passing, full stride.
        const float phase = i == 0 || i == 4 ? 1.0f : i == 2 ? -1.0f : 0.0f;
        if (w.Has("FrontLeg")) {
            w.Rot("FrontLeg", t, leg * phase);
            w.Rot("BackLeg", t, -leg * phase);
        }
        if (w.Has("Tail")) w.Rot("Tail", t, 3 * phase);
        w.Rot("FrontArm", t, -arm * phase);
        // The ranged stance fixes the arm at 125 degrees, the same angle at which the ninja's
        // throw starts and ends, so switching between the two does not make the arm jump.
        w.Rot("BackArm", t, rangeStance ? 125 : arm * phase);  // shurikens held ready over the shoulder
        w.Rot("Torso", t, -2);
        w.Rot("Cape", t, 4 + 3 * phase);
        // The body rises at the odd keys, where phase is 0 and the legs pass each other, and sinks
        // at full stride.
        const float bob = (i % 2 == 1) ? 1.8f : 0;
        w.Bob(t, bob, kUpperBody);
    }
}

void SpiderWalk(ClipWriter& w, float L) {
    for (int i = 0; i <= 4; ++i) {
        const float t = L * i / 4;
        const float phase = i == 0 || i == 4 ? 1.0f : i == 2 ? -1.0f : 0.0f;
        w.Rot("NearLegsA", t, 9 * phase).Rot("FarLegsB", t, 9 * phase);
        w.Rot("NearLegsB", t, -9 * phase).Rot("FarLegsA", t, -9 * phase);
        const float bob = (i % 2 == 1) ? 1.5f : 0;
        w.Bob(t, bob, {"Head", "Torso"});
        w.Rot("Torso", t, 2 * phase);
    }
}

// One hop per period: squash at 30%, stretch with a lift of 5 at 60%, then back to the starting
// shape for the loop.
void SlimeWalk(ClipWriter& w, float L) {
    const float times[] = {0, L * 0.3f, L * 0.6f, L};
    const Vec2 scales[] = {{1, 1}, {1.1f, 0.88f}, {0.94f, 1.08f}, {1, 1}};
    const float lift[] = {0, 0, 5, 0};
    for (int i = 0; i < 4; ++i) {
        w.Scale("Torso", times[i], scales[i]).Move("Torso", times[i], {0, lift[i]});
        // Carries the separate pieces along with the body's changing top, taking 40 units as the
        // height that scales. At the stretch this gives 0.08 * 40 + 5 = 8.2, so the spikes rise
        // 8.2 and the head 70% of that, about 5.7.
        const float top = (scales[i].y - 1) * 40 + lift[i];
        w.Move("Head", times[i], {0, top * 0.7f}).Move("Spikes", times[i], {0, top});
    }
}

void SnowmanWalk(ClipWriter& w, float L) {
    const float times[] = {0, L * 0.25f, L * 0.5f, L * 0.75f, L};
    const float hop[] = {0, 5, 0, 5, 0};
    const float squash[] = {0.92f, 1.02f, 0.92f, 1.02f, 0.92f};
    for (int i = 0; i < 5; ++i) {
        // Width is the inverse of height, which keeps the area constant: a squash to 0.92 widens
        // the base to about 1.09.
        w.Scale("Base", times[i], {1 / squash[i], squash[i]}).Move("Base", times[i], {0, hop[i]});
        // The parts above the base follow both its hop and its squash, or gaps would open between
        // them: -0.08 * 36 = -2.9 on landing, and 5 + 0.02 * 36 = 5.7 in the air.
        w.Bob(times[i], hop[i] + (squash[i] - 1) * 36, {"Torso", "Head", "FrontArm", "BackArm"});
        const float swing = (i == 1 || i == 3) ? 0.0f : (i == 2 ? -12.0f : 12.0f);
        w.Rot("FrontArm", times[i], swing).Rot("BackArm", times[i], -swing);
        w.Rot("Head", times[i], swing * 0.25f);
    }
}

// The head turns by the opposite of the torso's angle at each key, while its sideways shift swings
// between -3 and 3.
void SerpentWalk(ClipWriter& w, float L) {
    for (int i = 0; i <= 4; ++i) {
        const float t = L * i / 4;
        const float phase = i == 0 || i == 4 ? 1.0f : i == 2 ? -1.0f : 0.0f;
        w.Rot("Tail", t, 3 * phase).Rot("Torso", t, -4 * phase).Rot("Head", t, 4 * phase);
        w.Move("Head", t, {-3 * phase, 0});
    }
}

void TurretIdle(ClipWriter& w, float L) {
    w.Rot("Head", 0, 0).Rot("Head", L * 0.3f, 3).Rot("Head", L * 0.7f, -2).Rot("Head", L, 0);
}

// Picks the gait by body plan. `rangeStance` reaches only the humanoid gait; the other plans
// ignore it.
void Walk(ClipWriter& w, const UnitLook& l, float L, bool rangeStance = false) {
    switch (l.plan) {
        case BodyPlan::Spider: SpiderWalk(w, L); break;
        case BodyPlan::Slime: SlimeWalk(w, L); break;
        case BodyPlan::Snowman: SnowmanWalk(w, L); break;
        case BodyPlan::Serpent: SerpentWalk(w, L); break;
        case BodyPlan::Turret: TurretIdle(w, L); break;
        case BodyPlan::Humanoid: HumanoidWalk(w, l, L, rangeStance); break;
    }
}

// ---- attacks ----

// An overhead chop with the near arm; the blow lands at `s`.
void Swing(ClipWriter& w, float L, float s, std::string_view arm = "FrontArm") {
    // Needs 0 < s < L, or the keys no longer fall in this order. With L = 1 and s = 0.5 the arm is
    // raised to 155 by 0.3, sweeps 180 degrees down to -25 by 0.5, then eases back through -15 at
    // 0.75.
    w.Rot(arm, 0, 0).Rot(arm, s * 0.6f, 155).Rot(arm, s, -25).Rot(arm, s + (L - s) * 0.5f, -15).Rot(arm, L, 0);
    w.Rot("Torso", 0, 0).Rot("Torso", s * 0.6f, 5).Rot("Torso", s, -8).Rot("Torso", L, 0);
    w.Rot("Head", 0, 0).Rot("Head", s * 0.6f, 4).Rot("Head", s, -6).Rot("Head", L, 0);
}

// Spreads the legs by 12 degrees each way between 20% and 80% of the attack and closes them at
// both ends. The exact comparison with `L` works because `L` itself is in the list.
void Stance(ClipWriter& w, float L) {
    for (float t : {0.0f, L * 0.2f, L * 0.8f, L}) {
        const float k = (t == 0 || t == L) ? 0.0f : 1.0f;
        if (w.Has("FrontLeg")) w.Rot("FrontLeg", t, 12 * k).Rot("BackLeg", t, -12 * k);
    }
}

void Attack(ClipWriter& w, const UnitLook& l, float L, float s, bool ninjaThrow) {
    if (l.plan == BodyPlan::Humanoid || l.plan == BodyPlan::Snowman) Stance(w, L);
    // The throw replaces the look's own motion, hence the early return. The front arm gets no keys
    // here, so `Build` holds it and its weapon at rest.
    if (ninjaThrow) {
        w.Rot("BackArm", 0, 125).Rot("BackArm", s * 0.6f, 200).Rot("BackArm", s, 60).Rot("BackArm", L, 125);
        w.Rot("Torso", 0, 0).Rot("Torso", s * 0.6f, 6).Rot("Torso", s, -10).Rot("Torso", L, 0);
        return;
    }
    switch (l.motion) {
        case Motion::Swing:
            if (l.plan == BodyPlan::Snowman) {
                w.Rot("FrontArm", 0, 0).Rot("FrontArm", s * 0.6f, 140).Rot("FrontArm", s, -30).Rot("FrontArm", L, 0);
                w.Rot("Head", 0, 0).Rot("Head", s, -8).Rot("Head", L, 0);
            } else {
                Swing(w, L, s);
            }
            break;
        case Motion::Thrust:
            // Draws the arm back 10 units and drives it 14 forward at `s`; the weapon goes along
            // as a follower of the arm.
            w.Pose("FrontArm", 0, 0, {}).Pose("FrontArm", s * 0.6f, 6, {-10, 0}).Pose("FrontArm", s, -4, {14, 0});
            w.Pose("FrontArm", L, 0, {});
            w.Rot("Torso", 0, 0).Rot("Torso", s, -7).Rot("Torso", L, 0);
            w.Move("Shield", 0, {}).Move("Shield", s, {3, 0}).Move("Shield", L, {});
            break;
        case Motion::Stab:
            // Two stabs: the front arm lands at `s`, the back arm halfway between `s` and the end.
            // With L = 0.6 and s = 0.3 the second lands at 0.45.
            w.Rot("FrontArm", 0, 0).Rot("FrontArm", s * 0.55f, -25).Rot("FrontArm", s, 85).Rot("FrontArm", L, 0);
            w.Rot("BackArm", 0, 0).Rot("BackArm", s, -20).Rot("BackArm", (s + L) * 0.5f, 85).Rot("BackArm", L, 0);
            w.Rot("Torso", 0, 0).Rot("Torso", s, -7).Rot("Torso", L, 0);
            break;
        case Motion::Shoot: {
            const float up = 90 - 35;  // from the bow's rest to level
            w.Rot("FrontArm", 0, 0).Rot("FrontArm", L * 0.3f, up).Rot("FrontArm", L * 0.85f, up).Rot("FrontArm", L, 0);
            // The back hand pulls the string from 30% of the clip until 0.01 s before `s`, then
            // snaps away at `s`, so the release looks instant. This needs s - 0.01 to be later
            // than L * 0.3, because keys are ordered by time and not by call.
            w.Pose("BackArm", 0, 0, {}).Pose("BackArm", L * 0.3f, 88, {8, 0}).Pose("BackArm", s - 0.01f, 88, {-6, 0});
            w.Pose("BackArm", s, 100, {-8, 0}).Pose("BackArm", L, 0, {});
            w.Rot("Head", 0, 0).Rot("Head", L * 0.3f, -3).Rot("Head", L, 0);
            break;
        }
        case Motion::Aim: {
            const bool two = l.weapon == Weapon::Revolvers;
            const float front = l.weapon == Weapon::Rifle ? 90 - 40 : 90 - 20;
            // The gun is level by 30% of the clip, kicks up 14 degrees at `s` and settles 0.06 s
            // later: a rifle goes 50, 64, 50. That delay is in seconds, not a share of the clip,
            // so `s` must lie after L * 0.3 and at least 0.06 before L * 0.85.
            w.Rot("FrontArm", 0, 0).Rot("FrontArm", L * 0.3f, front).Rot("FrontArm", s, front + 14);
            w.Rot("FrontArm", s + 0.06f, front).Rot("FrontArm", L * 0.85f, front).Rot("FrontArm", L, 0);
            const float back = two ? 90 - 20 : 55;
            w.Rot("BackArm", 0, 0).Rot("BackArm", L * 0.35f, back).Rot("BackArm", L * 0.85f, back).Rot("BackArm", L, 0);
            w.Rot("Torso", 0, 0).Rot("Torso", s, 4).Rot("Torso", s + 0.08f, 0).Rot("Torso", L, 0);
            break;
        }
        case Motion::Cast:
            w.Rot("FrontArm", 0, 0).Rot("FrontArm", s * 0.6f, 50).Rot("FrontArm", s, -25).Rot("FrontArm", L * 0.85f, -20);
            w.Rot("FrontArm", L, 0);
            w.Rot("BackArm", 0, 0).Rot("BackArm", s * 0.6f, 70).Rot("BackArm", s, 35).Rot("BackArm", L, 0);
            w.Rot("Torso", 0, 0).Rot("Torso", s * 0.6f, 5).Rot("Torso", s, -6).Rot("Torso", L, 0);
            w.Rot("Head", 0, 0).Rot("Head", s * 0.6f, 8).Rot("Head", s, -4).Rot("Head", L, 0);
            break;
        case Motion::Throw:
            w.Rot("FrontArm", 0, 0).Rot("FrontArm", s * 0.6f, 200).Rot("FrontArm", s, 70).Rot("FrontArm", L, 0);
            w.Rot("Torso", 0, 0).Rot("Torso", s * 0.6f, 6).Rot("Torso", s, -10).Rot("Torso", L, 0);
            w.Rot("Head", 0, 0).Rot("Head", s, -5).Rot("Head", L, 0);
            break;
        case Motion::Punch:
            if (l.zombieArms) {
                for (std::string_view arm : {"FrontArm", "BackArm"})
                    w.Pose(arm, 0, 0, {}).Pose(arm, s * 0.6f, -40, {-3, 0}).Pose(arm, s, 18, {5, 0}).Pose(arm, L, 0, {});
            } else {  // a two-fisted smash
                for (std::string_view arm : {"FrontArm", "BackArm"})
                    w.Rot(arm, 0, 0).Rot(arm, s * 0.6f, 165).Rot(arm, s, 20).Rot(arm, L, 0);
            }
            w.Rot("Torso", 0, 0).Rot("Torso", s * 0.6f, 5).Rot("Torso", s, -9).Rot("Torso", L, 0);
            w.Rot("Head", 0, 0).Rot("Head", s, -6).Rot("Head", L, 0);
            break;
        case Motion::Bite:
            w.Pose("Head", 0, 0, {}).Pose("Head", s * 0.6f, 10, {-4, 1}).Pose("Head", s, -12, {10, -1});
            w.Pose("Head", L, 0, {});
            w.Rot("Torso", 0, 0).Rot("Torso", s * 0.6f, 6).Rot("Torso", s, -4).Rot("Torso", L, 0);
            w.Rot("NearLegsA", 0, 0).Rot("NearLegsA", s, -10).Rot("NearLegsA", L, 0);
            break;
        case Motion::Spit:
            w.Pose("Head", 0, 0, {}).Pose("Head", s * 0.6f, 14, {-4, 1}).Pose("Head", s, -10, {6, 0});
            w.Pose("Head", L, 0, {});
            w.Rot("Torso", 0, 0).Rot("Torso", s * 0.6f, l.plan == BodyPlan::Spider ? 12.0f : 5.0f);
            w.Rot("Torso", s, -6).Rot("Torso", L, 0);
            break;
        case Motion::Lunge:
            w.Rot("Torso", 0, 0).Rot("Torso", s * 0.55f, 10).Rot("Torso", s, -22).Rot("Torso", L, 0);
            w.Pose("Head", 0, 0, {}).Pose("Head", s * 0.55f, 10, {-8, -2}).Pose("Head", s, -12, {22, -8});
            w.Pose("Head", L, 0, {});
            w.Rot("Tail", 0, 0).Rot("Tail", s, -3).Rot("Tail", L, 0);
            break;
        case Motion::Squash:
            // Head and spikes are moved by hand to follow the body's height, since scaling the
            // torso does not carry them along. The scale keys only show on plans with scale
            // tracks.
            w.Scale("Torso", 0, {1, 1}).Scale("Torso", s * 0.6f, {1.15f, 0.78f}).Scale("Torso", s, {0.9f, 1.2f});
            w.Scale("Torso", L, {1, 1});
            w.Move("Head", 0, {}).Move("Head", s * 0.6f, {0, -7}).Move("Head", s, {0, 6}).Move("Head", L, {});
            w.Move("Spikes", 0, {}).Move("Spikes", s * 0.6f, {0, -9}).Move("Spikes", s, {0, 9}).Move("Spikes", L, {});
            break;
        case Motion::Recoil:
            // The extra rest key at `s` keeps the head still until the shot; without it the recoil
            // would start creeping in from time 0.
            w.Pose("Head", 0, 0, {}).Pose("Head", s, 0, {}).Pose("Head", s + 0.04f, 4, {-5, 0}).Pose("Head", L, 0, {});
            w.Move("Torso", 0, {}).Move("Torso", s + 0.04f, {-1, 0}).Move("Torso", L, {});
            break;
    }
}

// ---- stunned ----

void Stunned(ClipWriter& w, const UnitLook& l, const UnitRig& rig, float L) {
    const float times[] = {0, L * 0.25f, L * 0.5f, L * 0.75f, L};
    const float wobble[] = {0, 1, 0, -1, 0};
    // Rest angle of a part, or 0 when the rig lacks it, so the arm formulas below work for any
    // rig.
    auto rest = [&](std::string_view name) {
        for (const RigPart& p : rig.parts)
            if (p.name == name) return p.rotation;
        return 0.0f;
    };
    for (int i = 0; i < 5; ++i) {
        const float t = times[i], k = wobble[i];
        switch (l.plan) {
            case BodyPlan::Humanoid:
                w.Pose("Head", t, 10 * k + 4, {0, -1.5f});
                w.Rot("Torso", t, 6 + 2 * k);
                // Cancels 70% of the arm's rest angle so that raised arms droop. A rest of 40
                // gives an offset of -28 - 8 = -36, leaving the arm at 4 degrees before the
                // wobble.
                w.Rot("FrontArm", t, -rest("FrontArm") * 0.7f - 8 + 4 * k);
                w.Rot("BackArm", t, -rest("BackArm") * 0.7f + 6 - 4 * k);
                if (w.Has("FrontLeg")) w.Rot("FrontLeg", t, -6).Rot("BackLeg", t, 6);
                w.Rot("Tail", t, 2 * k);
                // The head is left out because its `Pose` above already lowers it by 1.5; listing
                // it here would lower it twice.
                w.Bob(t, -1.5f, {"FrontArm", "BackArm", "Cape", "Shield"});
                break;
            case BodyPlan::Spider:
                w.Rot("Torso", t, 4 * k - 4).Rot("Head", t, 6 * k - 6);
                w.Rot("NearLegsA", t, 6).Rot("NearLegsB", t, -6);
                break;
            case BodyPlan::Slime:
                w.Scale("Torso", t, {1.08f + 0.03f * k, 0.88f - 0.03f * k});
                w.Move("Head", t, {2 * k, -4}).Move("Spikes", t, {0, -5});
                break;
            case BodyPlan::Snowman:
                w.Rot("Head", t, 12 * k).Rot("Torso", t, 4 * k);
                w.Rot("FrontArm", t, -20).Rot("BackArm", t, 15);
                break;
            case BodyPlan::Serpent:
                w.Rot("Torso", t, 8 + 3 * k).Pose("Head", t, -20 + 8 * k, {0, -4});
                break;
            case BodyPlan::Turret:
                w.Rot("Head", t, -14 + 3 * k);
                break;
        }
    }
}

void ShieldUp(ClipWriter& w, const UnitLook& l, float L) {
    // The walk is written first and then partly overwritten, so the order matters. The times below
    // equal the walk's quarter steps, so each call replaces a walk key instead of adding one
    // between. `Rot` keeps the walk's bob on arms and torso, whereas `Pose` drops the shield's bob
    // and holds it steady.
    HumanoidWalk(w, l, L, false);
    for (float t : {0.0f, L * 0.25f, L * 0.5f, L * 0.75f, L}) {
        w.Pose("Shield", t, -6, {5, 10});
        w.Rot("FrontArm", t, 22);
        w.Rot("BackArm", t, 70);
        w.Rot("Torso", t, -5);
    }
}

// Builds the clips and wires the states for one unit kind. Every kind has Walk, Attack and
// Stunned; the shieldman adds a blocking walk, and the ninja a second walk and attack for fighting
// at range.
std::shared_ptr<const engine::AnimatorController> MakeController(std::string_view unit_class) {
    const UnitLook& look = FindUnitLook(unit_class);
    const UnitRig& rig = GetUnitRig(unit_class);
    const bool scales = look.plan == BodyPlan::Slime || look.plan == BodyPlan::Snowman;
    const bool ninja = unit_class == "Ninja", shieldman = unit_class == "Shieldman";
    // `strikeAt` is a fraction of the attack, so `s` is in seconds: a length of 0.8 with a strike
    // at 0.5 lands at 0.4.
    const float L = look.attackLength, s = look.attackLength * look.strikeAt;

    auto clip = [&](auto&& write, std::string name, float length, bool loop) {
        // A fresh writer for each clip, so keys of one motion cannot leak into the next.
        ClipWriter w(rig, look, scales);
        write(w);
        return w.Build(std::move(name), length, loop);
    };
    auto withEvents = [&](std::shared_ptr<const AnimationClip> c) {
        // `Build` returns a const clip, so the events go on a copy. "StartAttack" sits at the same
        // `s` that times the strike pose, which keeps the blow and what is seen in step; the other
        // event marks the clip's end.
        auto copy = std::make_shared<AnimationClip>(*c);
        copy->AddEvent(s, "StartAttack");
        copy->AddEvent(L, "DisableAttackAnimation");
        return std::shared_ptr<const AnimationClip>(copy);
    };

    auto c = std::make_shared<engine::AnimatorController>();
    c->AddBool("attacking");
    c->AddBool("stunned");
    if (shieldman) c->AddBool("block");
    // Starts true to agree with the default state RangeWalk set below.
    if (ninja) c->AddBool("range", true);

    c->AddState("Walk", clip([&](ClipWriter& w) { Walk(w, look, look.walkPeriod); }, "Walk", look.walkPeriod, true));
    c->AddState("Attack", withEvents(clip([&](ClipWriter& w) { Attack(w, look, L, s, false); }, "Attack", L, false)));
    c->AddState("Stunned", clip([&](ClipWriter& w) { Stunned(w, look, rig, 0.9f); }, "Stunned", 0.9f, true));

    using engine::AnimatorCondition;
    // A stun interrupts whatever state is playing. It always ends in Walk, from where a ninja with
    // "range" still set moves on to RangeWalk.
    c->AddAnyStateTransition({"Stunned", {AnimatorCondition::Bool("stunned", true)}});
    c->AddTransition("Stunned", {"Walk", {AnimatorCondition::Bool("stunned", false)}});
    if (shieldman) {
        const float slow = look.walkPeriod * 1.6f;
        c->AddState("ShieldUp", clip([&](ClipWriter& w) { ShieldUp(w, look, slow); }, "ShieldUp", slow, true));
        c->AddTransition("Walk", {"ShieldUp", {AnimatorCondition::Bool("block", true)}});
        // ShieldUp has no transition to Attack, so a blocking unit must drop "block" and pass
        // through Walk before it can strike.
        c->AddTransition("ShieldUp", {"Walk", {AnimatorCondition::Bool("block", false)}});
    }
    if (ninja) {
        c->AddState("RangeWalk",
                    clip([&](ClipWriter& w) { Walk(w, look, look.walkPeriod, true); }, "RangeWalk", look.walkPeriod, true));
        c->AddState("RangeAttack",
                    withEvents(clip([&](ClipWriter& w) { Attack(w, look, L, s, true); }, "RangeAttack", L, false)));
        c->SetDefaultState("RangeWalk");
        c->AddTransition("Walk", {"RangeWalk", {AnimatorCondition::Bool("range", true)}});
        c->AddTransition("RangeWalk", {"Walk", {AnimatorCondition::Bool("range", false)}});
        c->AddTransition("RangeWalk", {"RangeAttack", {AnimatorCondition::Bool("attacking", true)}});
        c->AddTransition("RangeAttack", {"RangeWalk", {AnimatorCondition::Bool("attacking", false)}});
        // This return has no condition, so the ninja does not depend on "attacking" being cleared
        // to leave the attack.
        c->AddTransition("RangeAttack", {"RangeWalk", {}, 1.0f});
        // Also asks for "range" to be false, so that a ninja in Walk that should fight at range
        // goes to RangeWalk and not into the melee attack.
        c->AddTransition("Walk", {"Attack", {AnimatorCondition::Bool("attacking", true),
                                             AnimatorCondition::Bool("range", false)}});
    } else {
        c->AddTransition("Walk", {"Attack", {AnimatorCondition::Bool("attacking", true)}});
    }
    c->AddTransition("Attack", {"Walk", {AnimatorCondition::Bool("attacking", false)}});
    c->AddTransition("Attack", {"Walk", {}, 1.0f});
    return c;
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> UnitAnimatorController(std::string_view unit_class) {
    static std::map<std::string, std::shared_ptr<const engine::AnimatorController>, std::less<>> cache;
    const UnitLook& look = FindUnitLook(unit_class);
    // Looks without a class of their own share one controller under the default rig's name. The
    // key comes from the look and not from the argument, so different names that resolve to one
    // look do not build duplicates.
    const std::string key = look.unitClass.empty() ? std::string(kDefaultRigName) : std::string(look.unitClass);
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, MakeController(look.unitClass)).first;
    return it->second;
}

std::shared_ptr<const engine::AnimatorController> HealAuraController() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto idle = std::make_shared<AnimationClip>("Idle", 1.0f, true);
        // Idle keeps the aura at zero alpha, so it is invisible until "activate" fires.
        idle->AddTrack("", AnimatedProperty::ColorA).Key(0, 0);
        auto glow = std::make_shared<AnimationClip>("Glow", 2.0f, false);
        // Alpha starts and ends at 0 and its last key falls on the clip's length of 2 s, so the
        // change back to Idle causes no visible pop. The scale keys below pulse the aura over the
        // same span.
        glow->AddTrack("", AnimatedProperty::ColorA).Key(0, 0).Key(0.3f, 0.85f).Key(1.5f, 0.7f).Key(2.0f, 0);
        for (AnimatedProperty axis : {AnimatedProperty::ScaleX, AnimatedProperty::ScaleY})
            glow->AddTrack("", axis).Key(0, 0.8f).Key(0.4f, 1.05f).Key(1.2f, 0.95f).Key(2.0f, 1.1f);
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddTrigger("activate");
        c->AddState("Idle", idle);
        c->AddState("Glow", glow);
        c->AddAnyStateTransition({"Glow", {AnimatorCondition::Trigger("activate")}, std::nullopt, true});
        c->AddTransition("Glow", {"Idle", {}, 1.0f});
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    return controller;
}

}  // namespace game::art
