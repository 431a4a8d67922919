// Screenshot files: the PNG written is a valid file (signature, chunk checksums, a zlib stream
// that inflates back to the picture) and SDL's BMP layouts read back to the same pixels.
#include "engine/render/image_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace engine {
namespace {

// Reads four bytes, highest first, the order PNG uses for lengths and checksums and zlib for its
// closing sum. The casts come before the shifts because a plain byte is promoted to int, and
// shifting it by 24 could reach the sign bit. The caller must leave four bytes from `at`.
uint32_t Be32(const std::vector<uint8_t>& b, size_t at) {
    return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | b[at + 3];
}

// Inflates a zlib stream made only of stored blocks (what EncodePng writes).
std::vector<uint8_t> InflateStored(const std::vector<uint8_t>& z) {
    std::vector<uint8_t> out;
    // Skips the two-byte zlib header.
    size_t at = 2;
    for (;;) {
        // at() throws when the stream ends too early, so a broken one fails the test instead of
        // being read past its end.
        const uint8_t head = z.at(at);
        // Bits 1 and 2 hold the block type, zero for stored, and bit 0 marks the last block. The
        // lengths start on the next byte boundary, so the header fills a whole byte.
        EXPECT_EQ(head & 6, 0) << "stored block";
        // The length is stored low byte first, followed by its complement as a check. With the
        // head byte that makes 5 bytes before the data.
        const uint16_t len = static_cast<uint16_t>(z.at(at + 1) | (z.at(at + 2) << 8));
        const uint16_t nlen = static_cast<uint16_t>(z.at(at + 3) | (z.at(at + 4) << 8));
        EXPECT_EQ(static_cast<uint16_t>(~len), nlen);
        out.insert(out.end(), z.begin() + static_cast<std::ptrdiff_t>(at + 5),
                   z.begin() + static_cast<std::ptrdiff_t>(at + 5 + len));
        at += 5 + len;
        if (head & 1) break;
    }
    // After the last block comes the Adler-32 of the unpacked data, high byte first, unlike the
    // block lengths.
    EXPECT_EQ(Be32(z, at), Adler32(out));
    return out;
}

// Both functions are checked against known values first, because the PNG test below uses them to
// judge the encoder's output. The CRC of "IEND" is the one that ends any PNG, since that chunk has
// no data.
TEST(ImageFilesTest, ChecksumsMatchTheirStandards) {
    const std::string iend = "IEND";
    EXPECT_EQ(Crc32(std::span(reinterpret_cast<const uint8_t*>(iend.data()), iend.size())), 0xae426082u);
    const std::string wiki = "Wikipedia";
    EXPECT_EQ(Adler32(std::span(reinterpret_cast<const uint8_t*>(wiki.data()), wiki.size())), 0x11e60398u);
}

TEST(ImageFilesTest, APngHoldsThePictureInValidChunks) {
    // Wide enough that the pixel data needs several stored blocks.
    Image image(301, 97);
    // Each channel follows its own pattern, so swapped channels or mixed-up rows and columns give
    // wrong values. Red wraps at 256: x = 300 gives 44.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.Set(x, y, {uint8_t(x), uint8_t(y * 2), uint8_t(x ^ y), 255});
    const std::vector<uint8_t> png = EncodePng(image);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8), 0);
    std::vector<uint8_t> idat;
    std::vector<std::string> chunks;
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC. The length counts the
    // data alone, hence the step of 12 + len.
    for (size_t at = 8; at < png.size();) {
        const uint32_t len = Be32(png, at);
        const std::string type(png.begin() + static_cast<std::ptrdiff_t>(at + 4), png.begin() + static_cast<std::ptrdiff_t>(at + 8));
        chunks.push_back(type);
        // The CRC covers the type and the data but not the length, so it runs over len + 4 bytes
        // starting at the type.
        EXPECT_EQ(Be32(png, at + 8 + len), Crc32(std::span(png).subspan(at + 4, len + 4))) << type;
        if (type == "IHDR") {
            // The header data begins with the width and height, four bytes each, then the bit
            // depth (8) and the colour type (2, no alpha).
            EXPECT_EQ(Be32(png, at + 8), 301u);
            EXPECT_EQ(Be32(png, at + 12), 97u);
            EXPECT_EQ(png[at + 16], 8);
            EXPECT_EQ(png[at + 17], 2) << "RGB";
        }
        if (type == "IDAT") idat.insert(idat.end(), png.begin() + static_cast<std::ptrdiff_t>(at + 8),
                                        png.begin() + static_cast<std::ptrdiff_t>(at + 8 + len));
        at += 12 + len;
    }
    EXPECT_EQ(chunks, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    const std::vector<uint8_t> raw = InflateStored(idat);
    // Each row is one filter byte and 301 * 3 colour bytes, 904 in all, and 97 rows make 87688. A
    // stored block holds at most 65535, so the data cannot fit in one.
    ASSERT_EQ(raw.size(), 97u * (1 + 301 * 3));
    // Samples the first, a middle and the last row and column. For y = 50, x = 7 the offset is 50
    // * 904 + 1 + 21 = 45222, and stepping back 22 bytes reaches the row's filter byte.
    for (int y : {0, 50, 96})
        for (int x : {0, 7, 300}) {
            const size_t at = static_cast<size_t>(y) * (1 + 301 * 3) + 1 + static_cast<size_t>(x) * 3;
            EXPECT_EQ(raw[at - 1 - static_cast<size_t>(x) * 3], 0) << "filter none";
            const Color32 c = image.At(x, y);
            EXPECT_EQ(raw[at], c.r);
            EXPECT_EQ(raw[at + 1], c.g);
            EXPECT_EQ(raw[at + 2], c.b);
        }
}

// A BMP file of `w` x `h` with `bpp` bits per pixel; `v4` writes the bit-field header SDL uses
// for 32-bit surfaces (masks for ARGB8888), else a plain 40-byte header.
std::vector<uint8_t> Bmp(int w, int h, int bpp, bool v4, bool topDown, const std::vector<Color32>& pixels) {
    const uint32_t infoSize = v4 ? 108 : 40;
    // The pixels follow the 14-byte file header and the info header, so they start at 54 or 122.
    const uint32_t offset = 14 + infoSize;
    // BMP rows are padded to a multiple of four bytes: 3 pixels at 24 bits take 9 bytes and are
    // stored in 12.
    const size_t row = (static_cast<size_t>(w) * bpp / 8 + 3) / 4 * 4;
    std::vector<uint8_t> b(offset + row * static_cast<size_t>(h), 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, static_cast<uint32_t>(b.size()));
    put32(10, offset);
    put32(14, infoSize);
    put32(18, static_cast<uint32_t>(w));
    // A negative height marks rows stored from the top down; a positive one means the bottom row
    // comes first.
    put32(22, static_cast<uint32_t>(topDown ? -h : h));
    b[26] = 1;
    b[28] = uint8_t(bpp);
    // 3 says that the colour masks in the header describe the pixels, 0 that they are plain
    // uncompressed ones.
    put32(30, v4 ? 3 : 0);
    if (v4) {
        // The red, green, blue and alpha masks. As pixels are stored low byte first, these masks
        // give the byte order blue, green, red, alpha written in the loop below, the same as at 24
        // bits for the first three.
        put32(54, 0x00ff0000);
        put32(58, 0x0000ff00);
        put32(62, 0x000000ff);
        put32(66, 0xff000000);
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color32 c = pixels[static_cast<size_t>(y * w + x)];
            // Turns a picture row into a file row: with h = 2 and bottom-up storage, y = 0 goes to
            // row 1.
            const size_t at = offset + row * static_cast<size_t>(topDown ? y : h - 1 - y) + static_cast<size_t>(x) * bpp / 8;
            b[at] = c.b;
            b[at + 1] = c.g;
            b[at + 2] = c.r;
            if (bpp == 32) b[at + 3] = c.a;
        }
    return b;
}

TEST(ImageFilesTest, BmpLayoutsReadBackToTheSamePixels) {
    const int w = 3, h = 2;  // a row of 3 pixels at 24 bits needs padding
    // Six different colours, so flipped rows, mirrored columns or swapped channels cannot pass.
    // Alpha is left out of the comparison below, as the 24-bit layouts do not store it.
    const std::vector<Color32> pixels = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255},
                                         {10, 20, 30, 255}, {200, 100, 50, 255}, {1, 2, 3, 255}};
    struct Case {
        int bpp;
        bool v4, topDown;
    };
    for (const Case c : {Case{24, false, false}, Case{32, true, false}, Case{32, true, true}, Case{24, false, true}}) {
        SCOPED_TRACE(::testing::Message() << c.bpp << (c.v4 ? " v4" : "") << (c.topDown ? " top-down" : ""));
        const std::optional<Image> image = DecodeBmp(Bmp(w, h, c.bpp, c.v4, c.topDown, pixels));
        ASSERT_TRUE(image.has_value());
        ASSERT_EQ(image->width(), w);
        ASSERT_EQ(image->height(), h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Color32 want = pixels[static_cast<size_t>(y * w + x)];
                const Color32 got = image->At(x, y);
                EXPECT_EQ(got.r, want.r);
                EXPECT_EQ(got.g, want.g);
                EXPECT_EQ(got.b, want.b);
            }
    }
}

TEST(ImageFilesTest, BadBmpFilesGiveNothing) {
    std::vector<uint8_t> good = Bmp(4, 4, 32, true, false, std::vector<Color32>(16, Color32{1, 2, 3, 255}));
    // Shows that the undamaged file decodes, so each refusal below comes from the one change made
    // to its copy.
    ASSERT_TRUE(DecodeBmp(good).has_value());
    // Five bytes fewer cut off the last pixel and one byte of the pixel before it, while the
    // header still promises all 16.
    std::vector<uint8_t> truncated(good.begin(), good.end() - 5);
    EXPECT_FALSE(DecodeBmp(truncated).has_value());
    std::vector<uint8_t> notBmp = good;
    notBmp[0] = 'X';
    EXPECT_FALSE(DecodeBmp(notBmp).has_value());
    std::vector<uint8_t> hugeWidth = good;
    // Byte 21 is the highest byte of the width, so 4 becomes 0x7f000004. A row size computed from
    // that in 32 bits would overflow.
    hugeWidth[21] = 0x7f;
    EXPECT_FALSE(DecodeBmp(hugeWidth).has_value());
    std::vector<uint8_t> badOffset = good;
    // Byte 13 is the highest byte of the pixel offset, which now points far past the end of the
    // file.
    badOffset[13] = 0x7f;
    EXPECT_FALSE(DecodeBmp(badOffset).has_value());
    EXPECT_FALSE(DecodeBmp({}).has_value());
    // A file that cannot be opened gives an empty result, the same as bad contents.
    EXPECT_FALSE(ReadBmp("/nonexistent/x.bmp").has_value());
}

}  // namespace
}  // namespace engine
