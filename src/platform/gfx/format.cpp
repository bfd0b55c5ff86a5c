/*
 * Converts pixels between ARGB and the uncompressed formats, and answers questions about a
 * format's bits and kind. The conversions rest on the table `packings`: `packing_of` finds a
 * format's entry, and `pack` and `unpack` apply its channels to one pixel. `pack_pixels` and
 * `unpack_pixels` take shorter paths for layouts that match ARGB, and the latter for A8L8 as well.
 * A format without an entry gets one of 0 bytes, which is how `bytes_per_pixel` and
 * `is_texture_format` tell it apart.
 */
#include "platform/gfx/format.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <glm/gtc/packing.hpp>

#include "platform/image/argb.h"
#include "platform/math/convert.h"

namespace gfx {
namespace {

// A run of bits in a pixel, scaled to and from levels of 0 to 255. One of 0 bits is absent: it
// packs as 0 and unpacks as `if_absent`.
struct Channel {
  int bits = 0;
  int shift = 0;

  constexpr uint32_t highest() const { return (1u << bits) - 1; }
  // Rounds to the nearest step: level 128 in 5 bits is (128 * 31 + 127) / 255 = 16, which unpacks
  // as (16 * 255 + 15) / 31 = 132.
  constexpr uint32_t pack(uint32_t level) const { return (level * highest() + 127) / 255 << shift; }
  constexpr uint32_t unpack(uint32_t pixel, uint32_t if_absent) const {
    // The test for 0 bits also keeps `highest()`, which is then 0, from being the divisor.
    return bits == 0 ? if_absent : ((pixel >> shift & highest()) * 255 + highest() / 2) / highest();
  }
};

struct Packing {
  Format format;
  int bytes;
  Channel alpha, red, green, blue, luminance;
};

// Each channel is given as its bits and its shift, so `{5, 11}` is red in the top five bits of
// R5G6B5. The float formats have no channels and are here for their size alone.
constexpr Packing packings[] = {
    {Format::A8R8G8B8, 4, {8, 24}, {8, 16}, {8, 8}, {8, 0}},
    {Format::X8R8G8B8, 4, {}, {8, 16}, {8, 8}, {8, 0}},
    {Format::A8B8G8R8, 4, {8, 24}, {8, 0}, {8, 8}, {8, 16}},
    {Format::X8B8G8R8, 4, {}, {8, 0}, {8, 8}, {8, 16}},
    {Format::R8G8B8, 3, {}, {8, 16}, {8, 8}, {8, 0}},
    {Format::R5G6B5, 2, {}, {5, 11}, {6, 5}, {5, 0}},
    {Format::A1R5G5B5, 2, {1, 15}, {5, 10}, {5, 5}, {5, 0}},
    {Format::X1R5G5B5, 2, {}, {5, 10}, {5, 5}, {5, 0}},
    {Format::A4R4G4B4, 2, {4, 12}, {4, 8}, {4, 4}, {4, 0}},
    {Format::X4R4G4B4, 2, {}, {4, 8}, {4, 4}, {4, 0}},
    {Format::A8, 1, {8, 0}},
    {.format = Format::L8, .bytes = 1, .luminance = {8, 0}},
    {.format = Format::A8L8, .bytes = 2, .alpha = {8, 8}, .luminance = {8, 0}},
    {.format = Format::A4L4, .bytes = 1, .alpha = {4, 4}, .luminance = {4, 0}},
    {Format::R16F, 2},
    {Format::R32F, 4},
};

const Packing& packing_of(Format format) {
  static constexpr Packing none{};
  const auto found = std::ranges::find(packings, format, &Packing::format);
  return found == std::end(packings) ? none : *found;
}

uint32_t luminance(uint32_t color) {
  // The weights add up to 10000, so a grey keeps its level, and the 5000 rounds: pure red gives
  // (255 * 2125 + 5000) / 10000 = 54.
  return (argb::red(color) * 2125 + argb::green(color) * 7154 + argb::blue(color) * 721 + 5000) / 10000;
}

uint32_t pack(const Packing& packing, uint32_t color) {
  if (is_float_format(packing.format)) {
    const float value = static_cast<float>(argb::red(color)) / 255;
    return packing.format == Format::R16F ? glm::packHalf1x16(value) : std::bit_cast<uint32_t>(value);
  }
  return packing.alpha.pack(argb::alpha(color)) | packing.red.pack(argb::red(color)) |
         packing.green.pack(argb::green(color)) | packing.blue.pack(argb::blue(color)) |
         packing.luminance.pack(luminance(color));
}

uint32_t unpack(const Packing& packing, uint32_t pixel) {
  if (is_float_format(packing.format)) {
    const float value = packing.format == Format::R16F ? glm::unpackHalf1x16(pixel) : std::bit_cast<float>(pixel);
    return argb::pack(255, math::saturate<uint8_t>(value * 255 + 0.5), 255, 255);
  }
  // Luminance fills in for absent colours; A8 has neither, and so reads as black with its alpha.
  const uint32_t grey = packing.luminance.unpack(pixel, 0);
  return argb::pack(packing.alpha.unpack(pixel, 255), packing.red.unpack(pixel, grey),
                    packing.green.unpack(pixel, grey), packing.blue.unpack(pixel, grey));
}

}  // namespace

bool is_texture_format(Format format) { return bytes_per_pixel(format) != 0 || is_compressed_format(format); }
bool is_float_format(Format format) { return format == Format::R16F || format == Format::R32F; }
bool is_compressed_format(Format format) { return block_compression(format).has_value(); }

std::optional<platform::BlockCompression> block_compression(Format format) {
  switch (format) {
    case Format::DXT1: return platform::BlockCompression::Dxt1;
    case Format::DXT3: return platform::BlockCompression::Dxt3;
    case Format::DXT5: return platform::BlockCompression::Dxt5;
    default: return std::nullopt;
  }
}

Format compressed_format(platform::BlockCompression compression) {
  switch (compression) {
    case platform::BlockCompression::Dxt1: return Format::DXT1;
    case platform::BlockCompression::Dxt3: return Format::DXT3;
    case platform::BlockCompression::Dxt5: return Format::DXT5;
  }
  return Format::Unknown;
}
// DXT1 counts too, since its blocks can hold transparent pixels.
bool has_alpha(Format format) { return packing_of(format).alpha.bits != 0 || is_compressed_format(format); }
int bytes_per_pixel(Format format) { return packing_of(format).bytes; }

bool is_depth_format(Format format) { return depth_bits(format) != 0; }

int depth_bits(Format format) {
  switch (format) {
    case Format::D15S1: return 15;
    case Format::D16: return 16;
    case Format::D24S8:
    case Format::D24X8:
    case Format::D24X4S4: return 24;
    case Format::D32: return 32;
    default: return 0;
  }
}

int stencil_bits(Format format) {
  switch (format) {
    case Format::D15S1: return 1;
    case Format::D24X4S4: return 4;
    case Format::D24S8: return 8;
    default: return 0;
  }
}

void pack_pixels(Format format, std::span<const uint32_t> argb, std::span<uint8_t> stored) {
  // An empty span may hold a null pointer, which `memcpy` must not get even for 0 bytes.
  if (argb.empty()) return;
  if (format == Format::A8R8G8B8 || format == Format::X8R8G8B8) {
    std::memcpy(stored.data(), argb.data(), argb.size_bytes());
    return;
  }
  const Packing& packing = packing_of(format);
  for (size_t i = 0; i < argb.size(); ++i) {
    const uint32_t pixel = pack(packing, argb[i]);
    // Takes the low bytes first, which needs a little-endian machine: the colour 0xFF102030 as
    // R8G8B8 is stored as the bytes 30 20 10.
    std::memcpy(&stored[i * packing.bytes], &pixel, packing.bytes);
  }
}

void unpack_pixels(Format format, platform::ByteView stored, std::span<uint32_t> argb) {
  if (argb.empty()) return;
  if (format == Format::A8R8G8B8 || format == Format::X8R8G8B8) {
    std::memcpy(argb.data(), stored.data(), argb.size_bytes());
    if (format == Format::X8R8G8B8) {
      // The unused byte may hold anything, and would otherwise be read as alpha.
      for (uint32_t& color : argb) color |= argb::alpha_mask;
    }
    return;
  }
  // Glyph pages are kept as grey with alpha, and sent whole: their eight-bit channels need no scaling.
  if (format == Format::A8L8) {
    for (size_t i = 0; i < argb.size(); ++i) {
      const uint32_t grey = stored[2 * i], alpha = stored[2 * i + 1];
      argb[i] = argb::pack(alpha, grey, grey, grey);
    }
    return;
  }
  const Packing& packing = packing_of(format);
  for (size_t i = 0; i < argb.size(); ++i) {
    // Cleared for each pixel, because the copy fills only the low `bytes` bytes.
    uint32_t pixel = 0;
    std::memcpy(&pixel, &stored[i * packing.bytes], packing.bytes);
    argb[i] = unpack(packing, pixel);
  }
}

}  // namespace gfx
