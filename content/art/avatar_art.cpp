/*
 * Makes the card pictures by posing a unit's own design and fitting it into a picture shaped like
 * its card. Each job looks up one kind, places its parts, measures them together, and only then
 * paints them, since the scale depends on the bounds of the whole figure. The aspect table sets
 * the picture's width.
 */
#include "content/art/avatar_art.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/art/art_palette.h"
#include "content/art/unit_design.h"
#include "content/art/unit_look.h"
#include "content/art/picture_jobs.h"
#include "content/art/raster.h"

namespace game::art {
namespace {

constexpr int kAvatarHeight = 128;
constexpr float kLowestShown = 24;  // design units: the figure is shown from about the knees up

struct CardShape {
    std::string_view unitClass;
    float width, height;  // the card's avatar rectangle
};
constexpr CardShape kCardShapes[] = {
    {"Warrior", 70, 80},    {"Archer", 90, 70},     {"Thief", 100, 70},      {"Knight", 70, 80},
    {"Ninja", 100, 70},     {"Paladin", 70, 70},    {"Necromancer", 100, 70}, {"Elf Maiden", 100, 100},
    {"Gunslinger", 100, 80}, {"Dark Knight", 140, 100}, {"Steel Bat", 90, 80}, {"Tinker", 90, 80},
    {"Shieldman", 90, 100}, {"Megumi", 90, 90},
};

// These two parts are left out before measuring, so they do not count towards the figure's bounds
// and shrink it.
bool ShownOnCard(const PartDesign& p) { return p.name != "Shadow" && p.name != "HealAura"; }

}  // namespace

std::string AvatarSpriteName(std::string_view unit_class) { return "Avatar/" + std::string(unit_class); }

float AvatarAspect(std::string_view unit_class) {
    for (const CardShape& c : kCardShapes)
        if (c.unitClass == unit_class) return c.width / c.height;
    return 1;
}

namespace {
void PaintAvatar(std::string_view kind, PictureBatch& out) {
    {
        const UnitLook& look = FindUnitLook(kind);
        const UnitDesign design = DesignUnit(look);

        // Each part at its rest pose, far to near, so the parts keep their own outlines.
        std::vector<std::pair<float, Sketch>> placed;
        SketchBounds all;
        for (const PartDesign& p : design.parts) {
            if (!ShownOnCard(p)) continue;
            Sketch s;
            s.Append(p.sketch, p.position, p.rotation);
            const SketchBounds b = s.Bounds(kOutlineDesignUnits);
            if (b.empty) continue;
            all.Include(b.min, 0);
            all.Include(b.max, 0);
            placed.emplace_back(p.z, std::move(s));
        }
        // Larger z is painted first and so lies behind; parts of equal z keep the design's order.
        std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        // Raising only the lower bound makes the fit ignore the legs, which enlarges and centres
        // the rest.
        all.min.y = std::max(all.min.y, kLowestShown);

        const int h = kAvatarHeight;
        // A Warrior's 70 by 80 card gives 128 * 0.875 = 112 pixels.
        const int w = std::max(1, static_cast<int>(std::lround(h * AvatarAspect(kind))));
        const float pad = 4;
        // The smaller ratio wins, so the figure fits both ways inside the 4 pixel margin.
        const float scale = std::min((w - 2 * pad) / (all.max.x - all.min.x), (h - 2 * pad) / (all.max.y - all.min.y));
        const engine::Vec2 centre = (all.min + all.max) * 0.5f;
        // The signs differ because y is flipped between design and picture.
        Sketch::Mapping m{{w * 0.5f - centre.x * scale, h * 0.5f + centre.y * scale}, scale};

        Raster raster(w, h);
        for (const auto& [z, s] : placed) s.Paint(raster, m, kOutlineDesignUnits, kInk);
        out.push_back({AvatarSpriteName(kind), raster.ToImage(1.06f, 0.9f), {0.5f, 0.5f}, 100});
    }
}
}  // namespace

std::vector<PictureJob> AvatarPictureJobs() {
    std::vector<PictureJob> jobs;
    // The kind is captured by value, because the loop variable is gone when the job runs.
    for (std::string_view kind : kPlayerKinds) jobs.push_back([kind](PictureBatch& out) { PaintAvatar(kind, out); });
    return jobs;
}

}  // namespace game::art
