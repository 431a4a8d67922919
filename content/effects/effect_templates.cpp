/*
 * Builds the effect object trees in code: pictures are painted onto small square canvases, clips
 * and controllers come from a few shared helpers, and each root gets the game behaviour of its
 * kind. BuildEffectTemplates goes through the kinds one by one, keeping each tree in `owned` and a
 * ref to its root in the matching field. The clips find the picture by the child name "Sprite", so
 * NewEffect, PopClip and SplashOf have to agree on it. Pictures are reused by name and sounds come
 * from one static set, so building a second set repeats only objects, clips and controllers.
 * WireParticlesManager then copies the refs into a spawner.
 */
#include "content/effects/effect_templates.h"

#include "content/sound/sound_library.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "content/sound/sound_library.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "engine/render/sprite_store.h"
#include "game/presentation/effects/blood_particle.h"
#include "game/presentation/effects/coin_particles.h"
#include "game/presentation/effects/default_particle.h"
#include "game/presentation/effects/default_sound_particles.h"
#include "game/presentation/effects/effect_support.h"
#include "game/presentation/effects/new_death_particles.h"
#include "game/presentation/effects/poison_particle.h"
#include "game/presentation/effects/shell_block_particle.h"
#include "game/presentation/effects/shell_hit_particle.h"
#include "game/presentation/particles_manager.h"

namespace content {
namespace {

using engine::AnimatedProperty;
using engine::CanvasPainter;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Effects draw over the units they mark.
constexpr float kEffectSorting = -1;
// The painters below use literal coordinates around the centre (16, 16), so a change of this size
// has to be carried into them.
constexpr int kPictureSize = 32;

// The name is the cache key: if the store already has it, `paint` never runs and `pixelsPerUnit`
// is ignored, so a different look needs a different name. The pivot is the centre, which makes
// scaling and turning happen in place. The width is 32 / pixelsPerUnit: 0.1 units at 320, about
// 0.53 at 60.
engine::Sprite Picture(const std::string& name, float pixelsPerUnit, const std::function<void(CanvasPainter&)>& paint) {
    if (const engine::Sprite* known = engine::Sprites::store().Find(name)) return *known;
    return engine::Sprites::Generate(name, kPictureSize, kPictureSize, paint, {0.5f, 0.5f}, pixelsPerUnit);
}

// A splash: a blob with a few droplets around it, drawn white so a tint colours it.
engine::Sprite Splash(const std::string& name, int seed, Color c, float pixelsPerUnit) {
    return Picture(name, pixelsPerUnit, [seed, c](CanvasPainter& p) {
        p.FillCircle({16, 16}, 7.5f, c);
        for (int i = 0; i < 5; ++i) {
            // Steps of 72 degrees spread the five droplets evenly and the seed turns the whole
            // ring: seed 1 gives 53, 125, 197, 269 and 341 degrees.
            const float a = static_cast<float>(seed * 53 + i * 72) * engine::kDegToRad;
            // The distance is 10.5, 11.5 or 12.5. The radius below uses the same remainder, since
            // 7 leaves 1 when divided by 3, so farther droplets are also larger. The farthest
            // reaches 12.5 + 3.2 = 15.7 pixels, just inside the canvas edge at 16.
            const float r = 10.5f + static_cast<float>((seed + i) % 3);
            p.FillCircle({16 + std::cos(a) * r, 16 + std::sin(a) * r}, 2.0f + static_cast<float>((seed * 7 + i) % 3) * 0.6f, c);
        }
    });
}

// The outline alternates between tips and notches, two corners per point: five points give ten
// corners, 36 degrees apart.
engine::Sprite Star(const std::string& name, int points, Color c, float pixelsPerUnit) {
    return Picture(name, pixelsPerUnit, [points, c](CanvasPainter& p) {
        std::vector<Vec2> shape;
        for (int i = 0; i < points * 2; ++i) {
            const float a = static_cast<float>(i) * 180.0f / static_cast<float>(points) * engine::kDegToRad;
            // Even corners are tips, one pixel short of the canvas edge; odd ones are the notches
            // between them.
            const float r = i % 2 == 0 ? 15.0f : 5.5f;
            shape.push_back({16 + std::cos(a) * r, 16 + std::sin(a) * r});
        }
        p.FillPolygon(shape, c);
    });
}

// The effects' own synthesized sounds, made once per process.
struct Sounds {
    std::shared_ptr<const engine::AudioClip> hit = content::SoundLibrary::Get("shell_hit");
    std::shared_ptr<const engine::AudioClip> block = content::SoundLibrary::Get("shell_block");
    std::shared_ptr<const engine::AudioClip> critical = content::SoundLibrary::Get("critical_hit");
    std::shared_ptr<const engine::AudioClip> execution = content::SoundLibrary::Get("execution");
};
// The static is filled on the first call, so the sound library is not asked for clips during
// static initialisation. The shared pointers then keep the clips alive for the rest of the
// process.
const Sounds& SharedSounds() {
    static const Sounds sounds;
    return sounds;
}

// A clip of the child "Sprite": it grows from `from` to `to` times its size and fades out over
// its last third; the event "Death" at its end removes the effect.
std::shared_ptr<const engine::AnimationClip> PopClip(const std::string& name, float length, float from, float to,
                                                     float turn = 0) {
    auto clip = std::make_shared<engine::AnimationClip>(name, length, false);
    // Each track gets its keys in the same statement that adds it, so no track reference is held
    // while another is added.
    clip->AddTrack("Sprite", AnimatedProperty::ScaleX).Key(0, from).Key(length, to);
    clip->AddTrack("Sprite", AnimatedProperty::ScaleY).Key(0, from).Key(length, to);
    // Fully opaque up to 66% of the length, 0.33 s of a 0.5 s clip, then down to 0 at the end.
    clip->AddTrack("Sprite", AnimatedProperty::ColorA).Key(0, 1).Key(length * 0.66f, 1).Key(length, 0);
    // Without a turn there is no rotation track, so the clip leaves the picture's rotation alone.
    if (turn != 0) clip->AddTrack("Sprite", AnimatedProperty::Rotation).Key(0, 0).Key(length, turn);
    clip->AddEvent(length, std::string(game::kEffectDeathEvent));
    return clip;
}

// Variants chosen by the integer "value" the effect sets on its first tick: the machine starts in
// variant 1 and moves to variant k at once when "value" is k.
std::shared_ptr<const engine::AnimatorController> Variants(
    const std::vector<std::shared_ptr<const engine::AnimationClip>>& clips) {
    auto c = std::make_shared<engine::AnimatorController>();
    // The default matches the starting state, so an effect that leaves "value" at 1 stays in the
    // first clip.
    c->AddInt("value", 1);
    for (size_t k = 0; k < clips.size(); ++k) c->AddState("Variant " + std::to_string(k + 1), clips[k]);
    // Starts at the second clip, as variant 1 is already playing: k = 1 links to "Variant 2" when
    // "value" equals 2. Links leave only variant 1, so a value without a clip stays there, and
    // changing "value" after the move has no effect.
    for (size_t k = 1; k < clips.size(); ++k)
        c->AddTransition("Variant 1", {"Variant " + std::to_string(k + 1),
                                       {engine::AnimatorCondition::Int("value", engine::AnimatorConditionMode::Equals,
                                                                       static_cast<int>(k + 1))}});
    return c;
}

// Looks up the id for the behaviour to keep. The name and type must match the parameter that
// Variants declares, so this is for animators built with Variants.
engine::AnimatorParameterId VariantParameter(const engine::Animator& animator) {
    return animator.RequireParameter("value", engine::AnimatorParameterType::Int);
}

// One state with no parameters or transitions, for effects that have a single clip.
std::shared_ptr<const engine::AnimatorController> Single(std::shared_ptr<const engine::AnimationClip> clip) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState("Play", std::move(clip));
    return c;
}

// Root with the effect's behaviours, and its picture on the first child "Sprite".
GameObject& NewEffect(EffectTemplates& out, const std::string& name, const engine::Sprite& picture,
                      Color tint = {}) {
    // The vector holds pointers, so when it grows the objects stay put and earlier references and
    // refs to them remain good.
    out.owned.push_back(std::make_unique<GameObject>(name));
    GameObject& root = *out.owned.back();
    // The clips scale, turn and fade this child, which leaves the root's own transform free for
    // the effect's behaviour.
    GameObject& sprite = root.AddChild("Sprite");
    auto& r = sprite.AddComponent<engine::SpriteRenderer>(picture);
    r.color = tint;
    r.sortingOffset = kEffectSorting;
    return root;
}

// The picture NewEffect put on the effect's child "Sprite".
engine::Ref<engine::SpriteRenderer> SplashOf(GameObject& root) {
    // A missing child gives an empty ref instead of a null dereference.
    GameObject* sprite = root.transform().Find("Sprite");
    return engine::Ref<engine::SpriteRenderer>(sprite ? sprite->GetComponent<engine::SpriteRenderer>() : nullptr);
}

void AddSound(GameObject& root, std::shared_ptr<const engine::AudioClip> clip) {
    auto& s = root.AddComponent<engine::AudioSource>(std::move(clip));
    s.volume = 0.6f;
}

// The numbers are for one emitter. NewBurst makes three, so a count of 12 throws 36 particles.
struct BurstLook {
    int count;
    float lifetime, speed, gravity, size;
};

// A burst has no animator and no "Sprite" child, so PopClip and SplashOf don't apply to it; its
// behaviour works with the emitters instead.
GameObject& NewBurst(EffectTemplates& out, const std::string& name, const BurstLook& look) {
    out.owned.push_back(std::make_unique<GameObject>(name));
    GameObject& root = *out.owned.back();
    auto& burst = root.AddComponent<game::NewDeathParticles>();
    const engine::Sprite dot = Picture("Effects/Particle", 100, [](CanvasPainter& p) {
        p.FillCircle({16, 16}, 14, Color{});
    });
    for (int j = 0; j < 3; ++j) {
        GameObject& child = root.AddChild("Emitter " + std::to_string(j + 1));
        auto& e = child.AddComponent<engine::ParticleEmitter>();
        e.burstCount = look.count;
        e.lifetime = look.lifetime;
        // Each further emitter is 15% of the base speed slower, which spreads the burst in depth:
        // a speed of 2.5 gives 2.5, 2.125 and 1.75.
        e.speed = look.speed * (1.0f - 0.15f * static_cast<float>(j));
        e.gravity = look.gravity;
        e.size = look.size;
        e.sprite = dot;
        e.sortingOffset = kEffectSorting;
        e.throwOnce = true;
        // Lists the emitter with the behaviour, in child order.
        burst.ps.emplace_back(e);
    }
    return root;
}

}  // namespace

// In each block the animator comes before the behaviour where the behaviour needs a parameter id
// from it. Returning the set moves only the owning pointers, so the refs still point at the same
// objects.
EffectTemplates BuildEffectTemplates() {
    EffectTemplates t;
    const Sounds& sounds = SharedSounds();
    const Color white{};

    {  // Blood: tiny pictures, as the effect scales itself about five times on its first tick.
        // At 320 pixels per unit the splash is 0.1 units wide, so about 0.5 after the effect's own
        // scaling.
        GameObject& root = NewEffect(t, "Blood Particle", Splash("Effects/Blood", 1, white, 320));
        auto& animator = root.AddComponent<engine::Animator>(Variants(
            {PopClip("Blood 1", 0.45f, 0.6f, 1.1f), PopClip("Blood 2", 0.45f, 0.5f, 1.2f, 40)}));
        auto& blood = root.AddComponent<game::BloodParticle>();
        blood.value = VariantParameter(animator);
        blood.splash = SplashOf(root);
        t.blood_particle = root;
    }
    {  // Poison: seven splashes in greens; the effect picks one.
        std::vector<engine::Sprite> pictures;
        for (int i = 0; i < 7; ++i) {
            // The greens run from (60, 200, 40) for the first picture to (132, 164, 88) for the
            // seventh.
            const Color green = Color::FromBytes(60 + 12 * i, 200 - 6 * i, 40 + 8 * i);
            pictures.push_back(Splash("Effects/Poison " + std::to_string(i + 1), i + 2, green, 100));
        }
        // Takes the first picture as the initial one, and must do so before the list is moved into
        // the behaviour below.
        GameObject& root = NewEffect(t, "Poison Particle", pictures.front());
        root.AddComponent<engine::Animator>(Single(PopClip("Poison", 0.5f, 0.5f, 1.2f)));
        auto& poison = root.AddComponent<game::PoisonParticle>();
        poison.sprites = std::move(pictures);
        poison.splash = SplashOf(root);
        t.poison_particle = root;
    }
    {  // Shell hit: sparks, four clips.
        GameObject& root = NewEffect(t, "Shell Hit", Star("Effects/Spark", 5, Color::FromBytes(255, 230, 120), 120));
        auto& animator = root.AddComponent<engine::Animator>(Variants({PopClip("Hit 1", 0.25f, 0.4f, 1.0f),
                                                      PopClip("Hit 2", 0.25f, 0.5f, 1.1f, 45),
                                                      PopClip("Hit 3", 0.3f, 0.3f, 1.2f, -45),
                                                      PopClip("Hit 4", 0.2f, 0.6f, 0.9f, 90)}));
        AddSound(root, sounds.hit);
        root.AddComponent<game::ShellHitParticle>().value = VariantParameter(animator);
        t.shell_hit = root;
    }
    {  // Shell block: a blue flash that lingers half a second after its clip.
        GameObject& root =
            NewEffect(t, "Shell Block", Star("Effects/Block", 8, Color::FromBytes(140, 200, 255), 90));
        root.AddComponent<engine::Animator>(Single(PopClip("Block", 0.3f, 0.7f, 1.1f)));
        AddSound(root, sounds.block);
        root.AddComponent<game::ShellBlockParticle>();
        t.shell_block_particle = root;
    }
    {  // Critical: a large yellow star with a sound.
        GameObject& root =
            NewEffect(t, "Critical Hit", Star("Effects/Critical", 6, Color::FromBytes(255, 200, 40), 60));
        root.AddComponent<engine::Animator>(Single(PopClip("Critical", 0.5f, 0.5f, 1.3f, 30)));
        AddSound(root, sounds.critical);
        root.AddComponent<game::DefaultSoundParticles>();
        t.critical_hit_particle = root;
    }
    {  // Execution: a dark red cross-star with a heavy sound.
        GameObject& root =
            NewEffect(t, "Execution", Star("Effects/Execution", 4, Color::FromBytes(170, 20, 30), 60));
        root.AddComponent<engine::Animator>(Single(PopClip("Execution", 0.6f, 0.6f, 1.4f, 45)));
        AddSound(root, sounds.execution);
        root.AddComponent<game::DefaultSoundParticles>();
        t.execution_particle = root;
    }
    {  // Smoke of a unit leaving the field: silent.
        // The picture is about 0.53 units wide, so the clip swells it from roughly 0.27 to 0.85
        // units.
        GameObject& root = NewEffect(t, "Smoke Explosion", Splash("Effects/Smoke", 4, Color::FromBytes(190, 190, 195), 60));
        root.AddComponent<engine::Animator>(Single(PopClip("Smoke", 0.6f, 0.5f, 1.6f)));
        root.AddComponent<game::DefaultParticle>();
        t.smoke_explosion = root;
    }
    // Values in BurstLook's order: count, lifetime, speed, gravity, size. Over three emitters that
    // is 36 particles here and 60 for the big burst.
    t.death_particles = NewBurst(t, "Death Particles", {12, 0.7f, 2.5f, 3.0f, 0.1f});
    t.big_death_particles = NewBurst(t, "Big Death Particles", {20, 0.9f, 3.5f, 3.0f, 0.16f});
    {  // Coin: a gold disc with its "+N" caption beside it.
        const engine::Sprite coin = Picture("Effects/Coin", 160, [](CanvasPainter& p) {
            // The darker disc goes first; the smaller bright one over it leaves a rim 3.5 pixels
            // wide.
            p.FillCircle({16, 16}, 14, Color::FromBytes(200, 150, 20));
            p.FillCircle({16, 16}, 10.5f, Color::FromBytes(255, 210, 60));
        });
        // No animator is added, so unlike the effects above the coin has no clip to send "Death";
        // its end is up to CoinParticles.
        GameObject& root = NewEffect(t, "Coin", coin);
        GameObject& caption = root.AddChild("Caption");
        caption.transform().localPosition = {0.42f, 0, 0};
        auto& text = caption.AddComponent<engine::WorldText>();
        text.height = 0.3f;
        text.color = Color::FromBytes(255, 214, 64);
        // The caption is created without text, and the behaviour gets a ref to it for the amount.
        root.AddComponent<game::CoinParticles>().coins_text = engine::Ref<engine::WorldText>(&text);
        t.coin_particle = root;
    }
    return t;
}

// The set lives until the process ends, so refs taken from it stay good across scenes. It is const
// because a change to a template would reach every user of the set.
const EffectTemplates& SharedEffectTemplates() {
    static const EffectTemplates templates = BuildEffectTemplates();
    return templates;
}

// Copies refs, not objects: the manager owns none of the templates, so `t` has to live as long as
// the manager spawns from them. A new kind of effect needs a line here as well as a block in
// BuildEffectTemplates.
void WireParticlesManager(game::ParticlesManager& manager, const EffectTemplates& t,
                          engine::GameObject* particles_trashcan) {
    manager.death_particles = t.death_particles;
    manager.big_death_particles = t.big_death_particles;
    manager.coin_particle = t.coin_particle;
    manager.shell_hit = t.shell_hit;
    manager.shell_block_particle = t.shell_block_particle;
    manager.blood_particle = t.blood_particle;
    manager.poison_particle = t.poison_particle;
    manager.execution_particle = t.execution_particle;
    manager.critical_hit_particle = t.critical_hit_particle;
    manager.smoke_explosion = t.smoke_explosion;
    manager.particles_trashcan = particles_trashcan;
}

}  // namespace content
