/*
 * Writes images as PNG and reads BMP, working on byte vectors with thin wrappers for files.
 * EncodePng builds raw rows, wraps them in a zlib stream and puts that into chunks, with Adler32
 * closing the stream and Crc32 closing each chunk. DecodeBmp checks the headers and the size of
 * the pixel data before it touches a pixel, then maps the channels through bit masks. Byte order
 * differs between the two: PNG numbers are written high byte first, BMP numbers are read low byte
 * first.
 */
#include "engine/render/image_files.h"

#include <array>
#include <bit>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void Chunk(std::vector<uint8_t>& out, const char type[4], std::span<const uint8_t> data) {
    Put32(out, static_cast<uint32_t>(data.size()));
    // Taken after the length is written, because the checksum covers the type and data but not the
    // length.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    Put32(out, Crc32(std::span(out).subspan(start)));
}

// A zlib stream of stored (uncompressed) deflate blocks: at most 65535 bytes each.
std::vector<uint8_t> StoredZlib(std::span<const uint8_t> raw) {
    // The two header bytes announce deflate with a 32 KB window; read as one big-endian number
    // they must be a multiple of 31, and 0x7801 = 30721 = 31 * 991.
    std::vector<uint8_t> z{0x78, 0x01};
    constexpr size_t kBlock = 65535;
    size_t at = 0;
    // The body runs at least once, so empty input still yields the final block that a deflate
    // stream needs.
    do {
        const size_t n = std::min(kBlock, raw.size() - at);
        const bool last = at + n == raw.size();
        // The low bit marks the last block and the next two bits, zero, mean stored. The rest of
        // the byte is padding, since a stored block's length starts on a byte boundary.
        z.push_back(last ? 1 : 0);
        // The length goes low byte first, followed by its complement: 300 is 0x012C and gives 2C
        // 01 D3 FE.
        z.push_back(static_cast<uint8_t>(n));
        z.push_back(static_cast<uint8_t>(n >> 8));
        z.push_back(static_cast<uint8_t>(~n));
        z.push_back(static_cast<uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at), raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    } while (at < raw.size());
    Put32(z, Adler32(raw));
    return z;
}

// Neither reader checks bounds; callers must make sure that the bytes exist.
uint32_t Read16(std::span<const uint8_t> b, size_t at) { return b[at] | (b[at + 1] << 8); }
uint32_t Read32(std::span<const uint8_t> b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// The 8-bit value of the channel `mask` selects in `pixel`.
uint8_t Channel(uint32_t pixel, uint32_t mask) {
    // An absent mask reads as full, which makes a picture without an alpha mask opaque.
    if (mask == 0) return 255;
    const int shift = std::countr_zero(mask);
    const uint32_t max = mask >> shift;
    const uint32_t v = (pixel & mask) >> shift;
    // Stretches narrower channels to the full range: a 5-bit value of 16 becomes 16 * 255 / 31 =
    // 131.
    return static_cast<uint8_t>(max == 255 ? v : v * 255 / max);
}

}  // namespace

uint32_t Crc32(std::span<const uint8_t> bytes, uint32_t crc) {
    // Holds the checksum step for each byte value, built on the first call, so the loop below
    // handles a byte at a time instead of a bit.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    // Inverting on entry and again on exit lets a caller pass one result as the crc of the next
    // call and get the checksum of the joined data.
    crc = ~crc;
    for (uint8_t b : bytes) crc = table[(crc ^ b) & 0xff] ^ (crc >> 8);
    return ~crc;
}

uint32_t Adler32(std::span<const uint8_t> bytes) {
    uint32_t a = 1, b = 0;
    for (uint8_t v : bytes) {
        // Reducing at every step keeps both sums below 65521, so they fit the two 16-bit halves of
        // the result.
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

std::vector<uint8_t> EncodePng(const Image& image) {
    const uint32_t w = static_cast<uint32_t>(image.width()), h = static_cast<uint32_t>(image.height());
    std::vector<uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    Put32(header, w);
    Put32(header, h);
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter choice, no interlace
    Chunk(out, "IHDR", header);
    // Each row: filter type 0 (none), then its pixels.
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(h) * (1 + 3 * static_cast<size_t>(w)));
    for (uint32_t y = 0; y < h; ++y) {
        raw.push_back(0);
        for (uint32_t x = 0; x < w; ++x) {
            const Color32 c = image.At(static_cast<int>(x), static_cast<int>(y));
            raw.insert(raw.end(), {c.r, c.g, c.b});
        }
    }
    Chunk(out, "IDAT", StoredZlib(raw));
    Chunk(out, "IEND", {});
    return out;
}

bool WritePng(const Image& image, const std::filesystem::path& path) {
    const std::vector<uint8_t> bytes = EncodePng(image);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

std::optional<Image> DecodeBmp(std::span<const uint8_t> b) {
    // 54 bytes are the 14-byte file header plus the 40-byte info header, enough for all the fixed
    // offsets read below.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return std::nullopt;
    const uint32_t offset = Read32(b, 10);
    const uint32_t infoSize = Read32(b, 14);
    const int32_t width = static_cast<int32_t>(Read32(b, 18));
    const int32_t rawHeight = static_cast<int32_t>(Read32(b, 22));
    const uint32_t bpp = Read16(b, 28);
    const uint32_t compression = Read32(b, 30);
    // The limits are tested before the height is negated and before sizes are multiplied, so
    // neither can overflow. A negative height is valid and means the top row comes first.
    if (width <= 0 || rawHeight == 0 || width > 16384 || rawHeight > 16384 || rawHeight < -16384) return std::nullopt;
    if (bpp != 24 && bpp != 32) return std::nullopt;
    uint32_t rMask = 0x00ff0000, gMask = 0x0000ff00, bMask = 0x000000ff, aMask = 0;
    if (compression == 3) {  // bit fields: in the header from version 4, else right after it
        // A plain 40-byte header puts the masks at 14 + 40 = 54, the same place as in the longer
        // headers.
        const size_t masks = 14 + (infoSize >= 52 ? 40 : infoSize);
        if (b.size() < masks + 12) return std::nullopt;
        rMask = Read32(b, masks);
        gMask = Read32(b, masks + 4);
        bMask = Read32(b, masks + 8);
        if (infoSize >= 56 && b.size() >= masks + 16) aMask = Read32(b, masks + 12);
    } else if (compression != 0) {
        return std::nullopt;
    }
    const bool bottomUp = rawHeight > 0;
    const int height = bottomUp ? rawHeight : -rawHeight;
    const size_t bytesPerPixel = bpp / 8;
    // Rows are padded to a multiple of four bytes: three pixels at 24 bits take 9 bytes and occupy
    // 12.
    const size_t rowBytes = (static_cast<size_t>(width) * bytesPerPixel + 3) / 4 * 4;
    // The offset is compared first, as the subtraction would wrap around if it lay past the end.
    if (offset > b.size() || b.size() - offset < rowBytes * static_cast<size_t>(height)) return std::nullopt;
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        const size_t row = offset + rowBytes * static_cast<size_t>(bottomUp ? height - 1 - y : y);
        for (int x = 0; x < width; ++x) {
            const size_t at = row + static_cast<size_t>(x) * bytesPerPixel;
            uint32_t pixel = b[at] | (b[at + 1] << 8) | (b[at + 2] << 16);
            // Without bit fields aMask stays zero, so this fourth byte is ignored and the pixel
            // comes out opaque.
            if (bpp == 32) pixel |= static_cast<uint32_t>(b[at + 3]) << 24;
            image.Set(x, y, {Channel(pixel, rMask), Channel(pixel, gMask), Channel(pixel, bMask), Channel(pixel, aMask)});
        }
    }
    return image;
}

std::optional<Image> ReadBmp(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    // The extra parentheses around the first iterator keep the line from being parsed as a
    // function declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return DecodeBmp(bytes);
}

}  // namespace engine
