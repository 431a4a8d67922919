// Generated pictures packed into atlases and the anti-aliased shapes that draw them.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/canvas_painter.h"
#include "engine/render/sprite_store.h"

namespace engine {
namespace {

// Pictures are added to a SpriteStore and read back from its atlases as texels, texture
// coordinates, versions and visible bounds, while the painter tests draw straight into an Image.
// Each store test builds its own store with a small atlas size, so a few pictures are enough to
// reach a second atlas or an oversized one. Overlap() treats rectangles as half-open, so two that
// merely share an edge do not overlap, and packing pictures edge to edge is allowed.
bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(SpriteStore, PacksPicturesWithoutOverlapAndCopiesTheirPixels) {
    SpriteStore store(256);
    std::vector<Sprite> placed;
    // Mixed sizes, enough to need several shelves and a second atlas.
    for (int i = 0; i < 40; ++i) {
        // Widths run from 10 to 79 and heights from 8 to 67 in a fixed scattered order: i = 3
        // gives 10 + 111 % 70 = 51 by 8 + 159 % 60 = 47.
        const int w = 10 + (i * 37) % 70, h = 8 + (i * 53) % 60;
        // The red channel holds the picture's index, so a texel read from the atlas tells whose it
        // is.
        Image picture(w, h, {uint8_t(i), 10, 20, 255});
        placed.push_back(store.Add("p" + std::to_string(i), picture, {0.5f, 0}, 50));
    }
    EXPECT_GT(store.atlasCount(), 1);
    for (size_t i = 0; i < placed.size(); ++i) {
        const Sprite& s = placed[i];
        ASSERT_TRUE(s.valid()) << i;
        const Image& atlas = store.atlas(s.atlas).image();
        EXPECT_LE(s.rect.x + s.rect.w, atlas.width());
        EXPECT_LE(s.rect.y + s.rect.h, atlas.height());
        // Opposite corners are read, so a picture that is shifted, cut short or overwritten at
        // either end is noticed.
        EXPECT_EQ(atlas.At(s.rect.x, s.rect.y).r, uint8_t(i));
        EXPECT_EQ(atlas.At(s.rect.x + s.rect.w - 1, s.rect.y + s.rect.h - 1).r, uint8_t(i));
        EXPECT_FLOAT_EQ(s.uvMin.x, float(s.rect.x) / atlas.width());
        EXPECT_FLOAT_EQ(s.uvMax.y, float(s.rect.y + s.rect.h) / atlas.height());
        // Each pair is compared once, and only within one atlas, since equal coordinates in
        // different atlases do not clash.
        for (size_t j = 0; j < i; ++j) {
            if (placed[j].atlas == s.atlas) {
                EXPECT_FALSE(Overlap(placed[j].rect, s.rect)) << i << " " << j;
            }
        }
    }
    EXPECT_EQ(store.Get("p3"), placed[3]);
    EXPECT_EQ(store.Get("p3").pivot, (Vec2{0.5f, 0}));
    // The 50 given to Add is pixels per world unit, so a rect 51 wide measures 1.02 units.
    EXPECT_FLOAT_EQ(store.Get("p3").worldSize().x, placed[3].rect.w / 50.0f);
}

TEST(SpriteStore, OversizedEmptyAndMissingPicturesNeverCrash) {
    SpriteStore store(128);
    const Sprite big = store.Add("Background", Image(300, 200, {1, 2, 3, 255}));
    ASSERT_TRUE(big.valid());
    // A picture larger than the store's 128 still gets an atlas wide enough to hold it whole.
    EXPECT_GE(store.atlas(big.atlas).width(), 300);
    EXPECT_FALSE(store.Add("Nothing", Image(0, 0)).valid());
    EXPECT_FALSE(store.Add("Negative", Image(-5, 10)).valid());
    EXPECT_FALSE(store.Get("No such picture").valid());
    EXPECT_TRUE(store.white().valid());
    EXPECT_EQ(store.atlas(store.white().atlas).image().At(store.white().rect.x + 4, store.white().rect.y + 4),
              (Color32{255, 255, 255, 255}));
}

TEST(SpriteStore, AddingANameAgainPointsItAtTheNewPictureAndBumpsTheAtlasVersion) {
    SpriteStore store(256);
    const Sprite first = store.Add("Icon", Image(10, 10, {255, 0, 0, 255}));
    const uint64_t before = store.atlas(first.atlas).version();
    const Sprite second = store.Add("Icon", Image(10, 10, {0, 255, 0, 255}));
    // The new picture takes fresh space instead of overwriting the old, so a Sprite copied earlier
    // keeps its own rect.
    EXPECT_NE(first.rect, second.rect);
    EXPECT_EQ(store.Get("Icon"), second);
    EXPECT_GT(store.atlas(second.atlas).version(), before);
}

TEST(SpriteStore, ShrunkAtlasesKeepEveryPicturesPixelsUnderItsTextureCoordinates) {
    SpriteStore store(256);
    const int before = store.atlasCount();
    // Enough to fill the first atlas (five a shelf, seven shelves) and begin a second one.
    constexpr int kPictures = 45;
    std::vector<std::string> names;
    for (int i = 0; i < kPictures; ++i) {
        names.push_back("p" + std::to_string(i));
        store.Add(names.back(), Image(40 - i % 3, 30 - i % 4, {uint8_t(10 + i), uint8_t(200 - i), 7, 255}));
    }
    ASSERT_EQ(store.atlasCount(), before + 1);
    const int last = store.atlasCount() - 1;
    store.ShrinkAtlasesSince(before);

    const TextureAtlas& small = store.atlas(last);
    EXPECT_LT(small.width() * small.height(), 256 * 256 / 4) << small.width() << " x " << small.height();
    for (int i = 0; i < kPictures; ++i) {
        const Sprite s = store.Get(names[static_cast<size_t>(i)]);
        SCOPED_TRACE(s.name);
        const TextureAtlas& a = store.atlas(s.atlas);
        // The coordinates still name the picture's own texels in the (maybe smaller) texture.
        EXPECT_FLOAT_EQ(s.uvMin.x * a.width(), float(s.rect.x));
        EXPECT_FLOAT_EQ(s.uvMin.y * a.height(), float(s.rect.y));
        EXPECT_FLOAT_EQ(s.uvMax.x * a.width(), float(s.rect.x + s.rect.w));
        EXPECT_FLOAT_EQ(s.uvMax.y * a.height(), float(s.rect.y + s.rect.h));
        ASSERT_LE(s.rect.x + s.rect.w, a.width());
        ASSERT_LE(s.rect.y + s.rect.h, a.height());
        const Color32 c = a.image().At(s.rect.x + s.rect.w - 1, s.rect.y + s.rect.h - 1);
        EXPECT_EQ(c.r, 10 + i);
        EXPECT_EQ(c.g, 200 - i);
    }
    // The first atlas (the white block's, handed out from the start) is never shrunk, and a
    // later picture still finds a place.
    EXPECT_EQ(store.atlas(0).width(), 256);
    EXPECT_TRUE(store.Add("later", Image(200, 100, {1, 2, 3, 255})).valid());
}

// The part of a picture a world quad covers: its texels with any alpha and one more on every side
// (bilinear filtering reads a neighbour), in fractions from the bottom-left like the pivot.
struct ShownCase {
    const char* what;
    int width, height;
    PixelRect visible;  // texels given alpha (y down); w == 0: none
    uint8_t alpha;
    // These fractions run upwards while visible runs down, so y is flipped: rows 1..4 of 10 from
    // the top become 0.5 to 0.9.
    Vec2 shownMin, shownMax;
    friend void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.what; }
};

class SpriteShownPart : public ::testing::TestWithParam<ShownCase> {};

// The extra texel is clamped to the picture. For the shadow, columns 2..17 of 20 widen to 1..18,
// giving 0.05 to 0.95, while rows 8..9 of 10 can widen only upwards to 7, giving 0 to 0.3.
TEST_P(SpriteShownPart, CoversEveryTexelWithAlphaAndOneMore) {
    const ShownCase& c = GetParam();
    Image picture(c.width, c.height);
    // A zero-sized visible rect skips both loops, leaving the picture without alpha; the whole of
    // it is then expected as shown.
    for (int y = c.visible.y; y < c.visible.y + c.visible.h; ++y)
        for (int x = c.visible.x; x < c.visible.x + c.visible.w; ++x) picture.Set(x, y, {200, 100, 50, c.alpha});
    SpriteStore store(256);
    const Sprite s = store.Add("Picture", picture);
    EXPECT_FLOAT_EQ(s.shownMin.x, c.shownMin.x);
    EXPECT_FLOAT_EQ(s.shownMin.y, c.shownMin.y);
    EXPECT_FLOAT_EQ(s.shownMax.x, c.shownMax.x);
    EXPECT_FLOAT_EQ(s.shownMax.y, c.shownMax.y);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteShownPart,
    ::testing::Values(
        ShownCase{"opaque everywhere", 10, 10, {0, 0, 10, 10}, 255, {0, 0}, {1, 1}},
        // Texels 4..5 across, rows 2..3 from the top: 3..6 and 1..4 with the filter's texel.
        ShownCase{"a blot in a margin", 10, 10, {4, 2, 2, 2}, 255, {0.3f, 0.5f}, {0.7f, 0.9f}},
        ShownCase{"faint texels count", 10, 10, {4, 2, 2, 2}, 1, {0.3f, 0.5f}, {0.7f, 0.9f}},
        ShownCase{"a shadow along the bottom", 20, 10, {2, 8, 16, 2}, 90, {0.05f, 0}, {0.95f, 0.3f}},
        ShownCase{"touching the edges stays inside", 8, 4, {0, 0, 8, 1}, 255, {0, 0.5f}, {1, 1}},
        ShownCase{"wholly transparent keeps all", 6, 6, {0, 0, 0, 0}, 0, {0, 0}, {1, 1}}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in parameter names, so spaces
        // are replaced in a copy.
        std::string n = info.param.what;
        for (char& ch : n) if (ch == ' ') ch = '_';
        return n;
    });

TEST(CanvasPainter, ShapesAreSolidInsideClearOutsideAndSoftOnTheEdge) {
    Image img(40, 40);
    CanvasPainter p(img);
    p.FillCircle({20, 20}, 10, {1, 0, 0, 1});
    EXPECT_EQ(img.At(20, 20), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(img.At(2, 2).a, 0);
    // A pixel the edge passes through is only partly covered.
    const uint8_t edge = img.At(29, 19).a;  // centre (29.5, 19.5): ~9.5 from the centre
    // The pixel's corner at (30, 19) is about 10.05 from the centre, just outside the radius of
    // 10, while its middle is inside.
    EXPECT_GT(edge, 0);
    EXPECT_LT(edge, 255);

    Image poly(20, 20);
    CanvasPainter q(poly);
    // The long edge is the line x + y = 20: pixel (4, 4) has its centre at a sum of 9, inside, and
    // (16, 16) at 33, outside.
    const Vec2 triangle[] = {{2, 2}, {18, 2}, {2, 18}};
    q.FillPolygon(triangle, {0, 0, 1, 1});
    EXPECT_EQ(poly.At(4, 4).a, 255);
    EXPECT_EQ(poly.At(16, 16).a, 0);  // beyond the long edge

    // Half-transparent paint over opaque paint mixes the colours and stays opaque.
    Image mix(4, 4, {0, 0, 255, 255});
    CanvasPainter(mix).FillRect({0, 0}, {4, 4}, {1, 0, 0, 0.5f});
    const Color32 m = mix.At(1, 1);
    // Half of 255 is 127.5, so the tolerance of 1 accepts rounding either way.
    EXPECT_NEAR(m.r, 128, 1);
    EXPECT_NEAR(m.b, 128, 1);
    EXPECT_EQ(m.a, 255);
}

TEST(CanvasPainter, ShapesOutsideThePictureAreClipped) {
    Image img(8, 8);
    CanvasPainter p(img);
    // The centre is far outside, yet pixel (0, 0) is about 71 from it, within the radius of 100,
    // so it must still be painted.
    p.FillCircle({-50, -50}, 100, {1, 1, 1, 1});
    p.FillEllipse({100, 4}, {3, 200}, {1, 1, 1, 1}, 30);
    p.StrokeLine({-10, -10}, {20, 20}, 2, {1, 1, 1, 1});
    EXPECT_EQ(img.At(0, 0).a, 255);
    EXPECT_EQ(img.At(100, 100), Color32{});  // reads outside are transparent
}

}  // namespace
}  // namespace engine
