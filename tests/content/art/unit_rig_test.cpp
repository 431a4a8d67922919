// Every unit kind of the content has a rig with its own pictures, and generation is idempotent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "content/art/avatar_art.h"
#include "content/art/background_art.h"
#include "content/art/interface_art.h"
#include "content/art/unit_look.h"
#include "content/art/unit_rig.h"
#include "engine/render/sprite_store.h"
#include "tests/content/art/art_fixture.h"

namespace game::art {
namespace {

using testing::ArtTest;

// Checks the generated pictures and the rigs that use them: unit parts, avatars, map backgrounds,
// scenery and interface. ArtTest makes the art before each test; a test then takes a rig by class
// name, or a list of sprite names, and looks the names up in the shared sprite store. Since the
// store lives as long as the process, its contents can depend on what ran before, which matters to
// the atlas test. FindPart returns null for a missing part, and otherwise a pointer into the rig's
// own list.
const RigPart* FindPart(const UnitRig& rig, std::string_view name) {
    for (const RigPart& p : rig.parts)
        if (p.name == name) return &p;
    return nullptr;
}

TEST_F(ArtTest, EveryContentUnitClassHasALookOfItsOwn) {
    // This has to be asked separately. An unknown class still gets a plain rig with a head, so a
    // kind without a look of its own could slip through the tests that only examine rigs.
    for (const std::string& unit_class : unitClasses()) EXPECT_TRUE(HasUnitLook(unit_class)) << unit_class;
}

TEST_F(ArtTest, EveryRigHasHeadAndTorsoBodyPartsWhoseSpritesExist) {
    for (const std::string& unit_class : unitClasses()) {
        SCOPED_TRACE(unit_class);
        const UnitRig& rig = GetUnitRig(unit_class);
        for (std::string_view part : {"Head", "Torso"}) {
            const RigPart* p = FindPart(rig, part);
            ASSERT_NE(p, nullptr) << part;
            EXPECT_TRUE(p->bodyPart) << part;
        }
        std::set<std::string> names;
        for (const RigPart& p : rig.parts) {
            // insert reports false in its second field when the name is already in the set, which
            // is how a duplicate shows.
            EXPECT_TRUE(names.insert(p.name).second) << "two parts named " << p.name << " (clips find parts by name)";
            EXPECT_EQ(p.parent, "") << p.name << " must be a direct child of the visual root";
            // Find answers null for a name the store lacks, so a missing picture can be told from
            // one that exists but is not valid.
            const engine::Sprite* sprite = engine::Sprites::store().Find(p.sprite);
            ASSERT_NE(sprite, nullptr) << p.sprite;
            EXPECT_TRUE(sprite->valid()) << p.sprite;
        }
        EXPECT_GT(rig.height, 0.2f);
        // A tenth of the height is allowed as overlap: on a rig 1.0 high the indicator must lie
        // above 0.9.
        EXPECT_GT(rig.stunIndicator.y, rig.height * 0.9f) << "the stun indicator floats above the head";
    }
}

TEST_F(ArtTest, RangedKindsHaveTheFirePointsTheirShotsUse) {
    for (const std::string& unit_class : unitClasses()) {
        SCOPED_TRACE(unit_class);
        const UnitRig& rig = GetUnitRig(unit_class);
        // Only ranged kinds are required to have a fire point. A melee kind may have none, and the
        // height check below then has nothing to do.
        if (!Data(unit_class).isMelee) {
            EXPECT_GE(rig.firePoints.size(), 1u);
        }
        for (engine::Vec2 f : rig.firePoints) EXPECT_GT(f.y, 0) << "projectiles leave above the ground";
    }
    // Shots alternate between two guns; the slime throws three spikes at once.
    EXPECT_EQ(GetUnitRig("Gunslinger").firePoints.size(), 2u);
    EXPECT_EQ(GetUnitRig("Dark Slime").firePoints.size(), 3u);
}

TEST_F(ArtTest, StrongEnemiesStandAboutTwiceAsTallAsTheirArmysFootSoldiers) {
    const std::pair<std::string_view, std::string_view> pairs[] = {
        {"Ogre", "Goblin Melee"},   {"Minotaur", "Skeleton Melee"}, {"Giant Spider", "Spider Melee"},
        {"Yeti", "Snowguy Melee"},  {"Viper", "Snake Melee"},
    };
    for (auto [strong, regular] : pairs) {
        // The ratio leaves room around two. With a foot soldier 0.9 high, the strong enemy must be
        // taller than 1.44 and shorter than 2.34.
        const float ratio = GetUnitRig(strong).height / GetUnitRig(regular).height;
        EXPECT_GT(ratio, 1.6f) << strong << " over " << regular;
        EXPECT_LT(ratio, 2.6f) << strong << " over " << regular;
    }
}

TEST_F(ArtTest, UnitPartsStayTogetherSoABattleDrawsInFewBatches) {
    // Unit parts are registered first and fit one atlas; pictures other code added earlier in the
    // process may push some into a second one, never further. When a whole suite runs in one
    // process in shuffled order, many other pictures may come first, and the claim is not about
    // that case (ctest runs every test in a process of its own, as the game starts).
    if (!artWentFirst()) GTEST_SKIP() << "other pictures were made first in this process";
    // The set keeps one entry per atlas however many parts share it, so its size is the number of
    // atlases that the unit kinds need together.
    std::set<int> atlases;
    for (const std::string& unit_class : unitClasses())
        for (const RigPart& p : GetUnitRig(unit_class).parts) atlases.insert(engine::Sprites::Get(p.sprite).atlas);
    EXPECT_LE(atlases.size(), 2u);
}

TEST_F(ArtTest, AnUnknownClassGetsAPlainRigThatStillDraws) {
    const UnitRig& rig = GetUnitRig("No Such Unit");
    ASSERT_NE(FindPart(rig, "Head"), nullptr);
    for (const RigPart& p : rig.parts) EXPECT_TRUE(engine::Sprites::Has(p.sprite)) << p.sprite;
    // The addresses are compared, not the contents: unknown names, the empty one included, share a
    // single fallback rig.
    EXPECT_EQ(&rig, &GetUnitRig(""));
}

TEST_F(ArtTest, GeneratingAgainChangesNothing) {
    // SetUp has already generated the art, so these values describe the finished store and both
    // calls below are repeats.
    const size_t count = engine::Sprites::store().spriteCount();
    // A copy is kept, not a reference, so the later comparison is with the sprite as it was before
    // the repeats.
    const engine::Sprite head = engine::Sprites::Get("Unit/Warrior/Head");
    const int atlases = engine::Sprites::store().atlasCount();
    GenerateArt();
    GenerateArt();
    EXPECT_TRUE(ArtGenerated());
    EXPECT_EQ(engine::Sprites::store().spriteCount(), count);
    EXPECT_EQ(engine::Sprites::store().atlasCount(), atlases);
    EXPECT_EQ(engine::Sprites::Get("Unit/Warrior/Head"), head);
    EXPECT_GT(ArtGenerationMilliseconds(), 0);
}

TEST_F(ArtTest, ThePlayersThirteenKindsHaveAvatarsShapedLikeTheirCards) {
    for (std::string_view kind : kPlayerKinds) {
        SCOPED_TRACE(kind);
        const engine::Sprite* avatar = engine::Sprites::store().Find(AvatarSpriteName(kind));
        ASSERT_NE(avatar, nullptr);
        ASSERT_TRUE(avatar->valid());
        // The cast keeps the division from being done in whole numbers, where a picture of 140 by
        // 100 would give 1 and not 1.4. The tolerance allows for sizes in whole pixels: 58 by 64
        // is about 0.906 for a wanted 0.9.
        const float aspect = static_cast<float>(avatar->rect.w) / avatar->rect.h;
        EXPECT_NEAR(aspect, AvatarAspect(kind), 0.02f);
    }
    EXPECT_NEAR(AvatarAspect("Dark Knight"), 1.4f, 1e-4f);
    EXPECT_NEAR(AvatarAspect("Shieldman"), 0.9f, 1e-4f);
}

TEST_F(ArtTest, EveryMapBackgroundCoversTheBattleCameraAtTheBackgroundScale) {
    // The battle camera: 3.6 world units half-height at 16:9.
    const engine::Vec2 view{3.6f * 2 * 16 / 9, 3.6f * 2};
    for (int map = 0; map < kMapTypeCount; ++map) {
        SCOPED_TRACE(map);
        const std::vector<std::string> layers = BackgroundSprites(map);
        ASSERT_FALSE(layers.empty());
        for (const std::string& layer : layers) {
            const engine::Sprite* s = engine::Sprites::store().Find(layer);
            ASSERT_NE(s, nullptr) << layer;
            // The view works out at 12.8 by 7.2 world units. Each layer must reach that by itself
            // after scaling, since a smaller one would leave part of the screen uncovered.
            const engine::Vec2 size = s->worldSize() * kBackgroundDesignScale;
            EXPECT_GE(size.x, view.x);
            EXPECT_GE(size.y, view.y);
        }
    }
    EXPECT_NE(BackgroundSprites(0), BackgroundSprites(4));
    // Valid map numbers run from 0 to kMapTypeCount - 1. The values just outside on both sides
    // give an empty list.
    EXPECT_TRUE(BackgroundSprites(-1).empty());
    EXPECT_TRUE(BackgroundSprites(kMapTypeCount).empty());
}

TEST_F(ArtTest, AmbienceAndInterfacePicturesExist) {
    // The names are gathered into one list first, so a single loop checks them and a failure
    // prints the name concerned.
    std::vector<std::string_view> names = {kSnowflakeSprite, kFireflySprite, kGrassTuftSprite, kTumbleweedSprite};
    names.insert(names.end(), std::begin(kCloudSprites), std::end(kCloudSprites));
    names.insert(names.end(), std::begin(kFogSprites), std::end(kFogSprites));
    using namespace ui_sprites;
    for (std::string_view n : {kButton, kButtonBlue, kButtonGreen, kButtonRed, kButtonRound, kPanel, kPanelLight, kCard,
                               kBarBackground, kBarFill, kBanner, kBannerGold, kManaIcon, kCoin, kLock, kLaneArrow})
        names.push_back(n);
    names.insert(names.end(), std::begin(kGems), std::end(kGems));
    for (std::string_view n : names) {
        const engine::Sprite* s = engine::Sprites::store().Find(n);
        ASSERT_NE(s, nullptr) << n;
        EXPECT_TRUE(s->valid()) << n;
    }
}

TEST_F(ArtTest, PicturesAreNeitherBlankNorSolidBlocks) {
    // A sketch drawn off its canvas comes out empty; a shape that swallowed the canvas, solid.
    auto coverage = [](const engine::Sprite& s) {
        // A sprite is a rectangle within a shared atlas image. The loop counts from 0 and adds the
        // rectangle's corner, so pixels of neighbouring pictures stay out of the count.
        const engine::Image& img = engine::Sprites::store().atlas(s.atlas).image();
        int opaque = 0;
        for (int y = 0; y < s.rect.h; ++y)
            for (int x = 0; x < s.rect.w; ++x) opaque += img.At(s.rect.x + x, s.rect.y + y).a > 128;
        return static_cast<float>(opaque) / (s.rect.w * s.rect.h);
    };
    for (const char* name : {"Unit/Warrior/Head", "Unit/Knight/Torso", "Unit/Archer/Weapon", "Unit/Viper/Head",
                             "Unit/Giant Spider/Torso", "Avatar/Ninja", "UI/Coin"}) {
        // For a picture of 64 by 64, which is 4096 pixels, at least 410 and at most 3973 must have
        // an alpha above 128.
        const float c = coverage(engine::Sprites::Get(name));
        EXPECT_GT(c, 0.1f) << name;
        EXPECT_LT(c, 0.97f) << name;
    }
}

}  // namespace
}  // namespace game::art
