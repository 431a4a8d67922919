/*
 * Builds the game objects that serve as templates for projectiles, from one table of kinds. A row
 * gives the name, picture size, contact box, paint function and flight sound; Build turns it into
 * an object with a shell manager, box collider, sprite and, where a sound is named, an audio
 * source. The templates are built together on the first lookup and kept for the rest of the
 * program. A new kind needs a paint function and a row, and its name then appears in
 * ProjectileNames too.
 */
#include "content/units/projectile_templates.h"

#include <array>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/sound/sound_library.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider.h"
#include "engine/render/canvas_painter.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprite_store.h"
#include "game/battle/units/shell_manager.h"

namespace content {
namespace {

using engine::CanvasPainter;
using engine::Color;
using engine::Vec2;

// At this scale the arrow's 45 by 10 picture covers 0.45 by 0.1 world units, close to its contact
// box of 0.42 by 0.12.
constexpr float kPixelsPerUnit = 100;
// Shots draw over the units of both sides (allies stand at depth 1 to 30, enemies at -50 to -1).
constexpr float kShellSorting = -60;

// ---- pictures: each drawn on a w x h canvas pointing toward +x (y grows downward) -----------

void Arrow(CanvasPainter& p) {
    // Later shapes cover earlier ones, so the shaft goes first and the head and feathers hide its
    // ends.
    p.StrokeLine({6, 5}, {36, 5}, 2.0f, Color::FromBytes(150, 105, 60));
    const Vec2 head[] = {{34, 1}, {44, 5}, {34, 9}};
    p.FillPolygon(head, Color::FromBytes(185, 190, 200));
    const Vec2 upper[] = {{1, 1}, {9, 1}, {12, 5}, {4, 5}};
    const Vec2 lower[] = {{1, 9}, {9, 9}, {12, 5}, {4, 5}};
    p.FillPolygon(upper, Color::FromBytes(225, 70, 60));
    p.FillPolygon(lower, Color::FromBytes(200, 55, 50));
}

void Bullet(CanvasPainter& p) {
    p.FillRoundedRect({1, 1}, {15, 7}, 2.5f, Color::FromBytes(205, 160, 60));
    p.FillEllipse({13, 4}, {3, 3}, Color::FromBytes(120, 95, 70));
    p.FillRect({2, 2}, {9, 3}, Color::FromBytes(245, 215, 130));
}

void Shuriken(CanvasPainter& p) {
    const Color steel = Color::FromBytes(170, 178, 190);
    // One blade is turned about the centre in quarter turns. Its tip is 11 pixels out, which
    // leaves a pixel of margin on the 24 pixel canvas.
    for (int i = 0; i < 4; ++i) {
        const float a = static_cast<float>(i) * 90;
        const Vec2 c{12, 12};
        const Vec2 blade[] = {c + engine::Rotate({0, -11}, a), c + engine::Rotate({3.5f, -2}, a),
                              c + engine::Rotate({-1, 0}, a)};
        p.FillPolygon(blade, steel);
    }
    p.FillCircle({12, 12}, 4.0f, Color::FromBytes(120, 128, 140));
    p.FillCircle({12, 12}, 1.6f, Color{0, 0, 0, 0.9f});
}

void Spike(CanvasPainter& p) {
    // The last point lies inside the back edge and cuts a notch into the tail.
    const Vec2 body[] = {{1, 1}, {30, 6}, {1, 11}, {5, 6}};
    p.FillPolygon(body, Color::FromBytes(95, 40, 130));
    const Vec2 edge[] = {{5, 4}, {26, 6}, {5, 6}};
    p.FillPolygon(edge, Color::FromBytes(175, 110, 215));
}

void MagicBolt(CanvasPainter& p) {
    // The alpha rises from 110 to 180 to opaque, so the trail and glow stay translucent round a
    // solid core.
    p.FillEllipse({10, 8}, {9, 4}, Color::FromBytes(150, 90, 255, 110));
    p.FillCircle({16, 8}, 6.5f, Color::FromBytes(160, 100, 255, 180));
    p.FillCircle({16, 8}, 4.0f, Color::FromBytes(225, 200, 255));
}

void Snowball(CanvasPainter& p) {
    p.FillCircle({8, 8}, 7.0f, Color::FromBytes(205, 225, 245));
    p.FillCircle({6.5f, 6.5f}, 4.5f, Color::FromBytes(250, 252, 255));
}

void TurretBullet(CanvasPainter& p) {
    p.FillRoundedRect({1, 1}, {11, 5}, 2.0f, Color::FromBytes(120, 125, 135));
    p.FillRect({8, 1}, {11, 5}, Color::FromBytes(250, 150, 50));
}

void Web(CanvasPainter& p) {
    const Color silk = Color::FromBytes(240, 240, 240, 230);
    const Vec2 c{12, 12};
    // A line runs right through the centre, so four of them at 0, 45, 90 and 135 degrees make
    // eight spokes; 180 would repeat the first.
    for (int i = 0; i < 4; ++i) {
        const float a = static_cast<float>(i) * 45;
        p.StrokeLine(c + engine::Rotate({-10, 0}, a), c + engine::Rotate({10, 0}, a), 1.2f, silk);
    }
    p.StrokeCircle(c, 4.5f, 1.0f, silk);
    p.StrokeCircle(c, 8.5f, 1.0f, silk);
}

void Venom(CanvasPainter& p) {
    // The tail narrows to a point at the left because the picture flies toward +x.
    const Vec2 tail[] = {{1, 6}, {10, 2}, {10, 10}};
    p.FillPolygon(tail, Color::FromBytes(80, 190, 60, 200));
    p.FillCircle({12, 6}, 5.0f, Color::FromBytes(90, 210, 70));
    p.FillCircle({13, 4.5f}, 1.6f, Color::FromBytes(200, 255, 180));
}

void Acid(CanvasPainter& p) {
    p.FillEllipse({10, 7}, {7.5f, 5.5f}, Color::FromBytes(190, 230, 40));
    p.FillCircle({3, 4}, 2.0f, Color::FromBytes(170, 215, 30));
    p.FillCircle({4, 11}, 1.5f, Color::FromBytes(170, 215, 30));
    p.FillCircle({12, 5}, 2.0f, Color::FromBytes(235, 255, 150));
}

// The views point at string literals and paint is a plain function pointer, which lets the table
// be constexpr.
struct ProjectileKind {
    std::string_view name;
    int width, height;  // picture, pixels
    Vec2 shape;         // contact box, world units
    void (*paint)(CanvasPainter&);
    std::string_view sound;  // heard in flight (the shuriken spin starts it); empty for none
};
// clang-format off
constexpr ProjectileKind kKinds[] = {
    {"Arrow",         45, 10, {0.42f, 0.12f}, Arrow,        ""},
    {"Bullet",        16,  8, {0.16f, 0.12f}, Bullet,       ""},
    {"Shuriken",      24, 24, {0.22f, 0.22f}, Shuriken,     "shuriken_whirr"},
    {"Spike",         31, 12, {0.3f, 0.12f},  Spike,        ""},
    {"Magic Bolt",    24, 16, {0.22f, 0.16f}, MagicBolt,    ""},
    {"Snowball",      16, 16, {0.16f, 0.16f}, Snowball,     ""},
    {"Turret Bullet", 12,  6, {0.12f, 0.12f}, TurretBullet, ""},
    {"Web",           24, 24, {0.22f, 0.22f}, Web,          ""},
    {"Venom",         18, 12, {0.18f, 0.12f}, Venom,        ""},
    {"Acid",          18, 14, {0.18f, 0.14f}, Acid,         ""},
};
// clang-format on
engine::Sprite Picture(const ProjectileKind& kind) {
    // The prefixed name, such as Projectile/Arrow, is the key in the sprite store, so a picture
    // already there is reused and not painted again.
    const std::string name = "Projectile/" + std::string(kind.name);
    if (const engine::Sprite* known = engine::Sprites::store().Find(name)) return *known;
    return engine::Sprites::Generate(name, kind.width, kind.height, kind.paint, {0.5f, 0.5f}, kPixelsPerUnit);
}

std::unique_ptr<engine::GameObject> Build(const ProjectileKind& kind) {
    auto root = std::make_unique<engine::GameObject>(std::string(kind.name));
    root->SetTag("Shell");
    root->AddComponent<game::ShellManager>();
    auto& box = root->AddComponent<engine::BoxCollider>();
    box.size = kind.shape;
    // No side yet: the shooter's SetStats gives it one.
    box.categoryBits = 0;
    box.maskBits = 0;
    auto& picture = root->AddComponent<engine::SpriteRenderer>(Picture(kind));
    picture.sortingOffset = kShellSorting;
    if (!kind.sound.empty()) {
        auto& source = root->AddComponent<engine::AudioSource>(SoundLibrary::Get(kind.sound));
        source.volume = 0.6f;
        source.loop = true;  // a whirr for the whole flight; it ends with the projectile
    }
    return root;
}

}  // namespace

std::span<const std::string_view> ProjectileNames() {
    // Built once, in table order, and static so that the returned span stays valid.
    static const auto names = [] {
        std::array<std::string_view, std::size(kKinds)> n{};
        for (size_t i = 0; i < n.size(); ++i) n[i] = kKinds[i].name;
        return n;
    }();
    return names;
}

// The library owns the templates, so callers must not delete the pointer; it stays valid until the
// program ends. An unknown name gives nullptr, and names must match exactly, capitals and spaces
// included.
const engine::GameObject* FindProjectileTemplate(std::string_view name) {
    static const auto library = [] {
        // std::less<> lets find take the string_view directly, without building a std::string for
        // the lookup.
        std::map<std::string, std::unique_ptr<engine::GameObject>, std::less<>> built;
        for (const ProjectileKind& kind : kKinds) built.emplace(std::string(kind.name), Build(kind));
        return built;
    }();
    const auto it = library.find(name);
    return it == library.end() ? nullptr : it->second.get();
}

}  // namespace content
