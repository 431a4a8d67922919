#pragma once
// Pictures to and from files, for screenshots and checks of what a window showed: PNG out (RGB,
// no compression, which needs no library and every viewer reads), BMP in (what SDL saves). Bad
// or truncated files give an empty result, never a crash.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/image.h"

namespace engine {

// The PNG file of `image` (alpha dropped: a screenshot is opaque).
std::vector<uint8_t> EncodePng(const Image& image);
bool WritePng(const Image& image, const std::filesystem::path& path);

// A 24- or 32-bit uncompressed or bit-field BMP (bottom-up or top-down).
std::optional<Image> DecodeBmp(std::span<const uint8_t> bytes);
std::optional<Image> ReadBmp(const std::filesystem::path& path);

// Checksums PNG and zlib carry (exposed for tests).
uint32_t Crc32(std::span<const uint8_t> bytes, uint32_t crc = 0);
uint32_t Adler32(std::span<const uint8_t> bytes);

}  // namespace engine
