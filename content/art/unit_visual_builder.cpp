// BuildUnitVisual: the rig's parts as children of a unit's visual root.
#include "content/art/art_generator.h"
#include "content/art/unit_rig.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprite_store.h"

namespace game::art {

void BuildUnitVisual(std::string_view unit_class, engine::GameObject& visualRoot) {
    // Has to come before the loop, which asks the sprite store for each part's picture by name.
    GenerateArt();
    const UnitRig& rig = GetUnitRig(unit_class);
    for (const RigPart& part : rig.parts) {
        engine::GameObject& child = visualRoot.AddChild(part.name);
        engine::Transform& t = child.transform();
        // Joint and depth are local to the root, so moving, mirroring or scaling the root carries
        // the whole figure along.
        t.localPosition = {part.position, part.z};
        t.localRotation = part.rotation;
        if (part.bodyPart) child.SetTag("BodyPart");
        auto& sprite = child.AddComponent<engine::SpriteRenderer>(engine::Sprites::Get(part.sprite));
        if (part.name == "HealAura") {
            sprite.color.a = 0;  // shown only while its glow plays
            child.AddComponent<engine::Animator>(HealAuraController());
        }
    }
    // An animator already on the root is given the new controller instead of a second one being
    // added. It comes after the loop, when the children that the clips move by name exist.
    if (auto* animator = visualRoot.GetComponent<engine::Animator>())
        animator->SetController(UnitAnimatorController(unit_class));
    else
        visualRoot.AddComponent<engine::Animator>(UnitAnimatorController(unit_class));
}

}  // namespace game::art
