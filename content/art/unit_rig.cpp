/*
 * Turns unit looks into rigs and into the jobs that paint their sprites. Both paths call
 * DesignUnit on the same look and build sprite names through SpriteName, which is how a rig part
 * finds the picture painted for it. Design units become world units through one scale factor per
 * look, applied alike to joints and pictures. Rigs are built on first request and cached by rig
 * name.
 */
#include "content/art/unit_rig.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "content/art/picture_jobs.h"
#include "content/art/unit_fx_art.h"
#include "content/art/unit_design.h"
#include "content/art/unit_look.h"

namespace game::art {
namespace {

float WorldPerDesignUnit(const UnitLook& look) { return kWorldPerDesignUnit * look.scale; }

// Big kinds get denser pictures so they stay sharp, small ones never drop below the base.
float PixelsPerDesignUnit(const UnitLook& look) { return kPixelsPerDesignUnit * std::clamp(look.scale, 1.0f, 1.6f); }

// Outlines thin a little on big kinds, or a giant would look drawn with a marker.
float OutlineOf(const UnitLook& look) { return kOutlineDesignUnits / std::sqrt(std::max(look.scale, 0.5f)); }

std::string RigName(const UnitLook& look) {
    return look.unitClass.empty() ? std::string(kDefaultRigName) : std::string(look.unitClass);
}

std::string SpriteName(const UnitLook& look, const std::string& part) { return "Unit/" + RigName(look) + "/" + part; }

UnitRig MakeRig(const UnitLook& look) {
    const UnitDesign design = DesignUnit(look);
    // Only lengths are scaled: rotation and z pass through unchanged, so a kind's scale never
    // alters its depth order.
    const float k = WorldPerDesignUnit(look);
    UnitRig rig;
    for (const PartDesign& p : design.parts)
        rig.parts.push_back({p.name, SpriteName(look, p.name), p.position * k, p.rotation, p.z, p.bodyPart, ""});
    rig.height = design.height * k;
    rig.stunIndicator = design.stunIndicator * k;
    for (engine::Vec2 f : design.firePoints) rig.firePoints.push_back(f * k);
    return rig;
}

}  // namespace

const UnitRig& GetUnitRig(std::string_view unit_class) {
    static std::map<std::string, UnitRig, std::less<>> cache;
    const UnitLook& look = FindUnitLook(unit_class);
    // Keyed by the rig's name, not by unit_class, so all unknown classes share the one default
    // rig.
    const std::string key = RigName(look);
    auto it = cache.find(key);
    // Map nodes stay put when others are added, so references handed out earlier remain valid.
    if (it == cache.end()) it = cache.emplace(key, MakeRig(look)).first;
    return it->second;
}

std::vector<PictureJob> UnitPictureJobs() {
    std::vector<PictureJob> jobs;
    auto paint = [](const UnitLook& look) {
        // The job runs after this function returns. Capturing by reference works because look is a
        // table row or the static default, never a local.
        return [&look](PictureBatch& out) {
            const UnitDesign design = DesignUnit(look);
            for (const PartDesign& p : design.parts)
                out.push_back(PaintSketch(SpriteName(look, p.name), p.sketch, PixelsPerDesignUnit(look),
                                          OutlineOf(look), WorldPerDesignUnit(look), p.shaded));
        };
    };
    for (const UnitLook& look : AllUnitLooks()) jobs.push_back(paint(look));
    // The default look is not in AllUnitLooks, so it gets its own job.
    jobs.push_back(paint(FindUnitLook("")));
    jobs.push_back(UnitFxPictureJob());
    return jobs;
}

}  // namespace game::art
