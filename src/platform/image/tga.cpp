/*
 * Turns a TGA file into an ARGB image, or names its stored format from the header alone. Both
 * entry points read the packed header and put it through the same support check before they act on
 * it. Decoding then moves one reader forward over the id field, the palette and the pixels, so
 * those steps must keep their order, and only afterwards puts the pixels in their final places.
 * MalformedData thrown on the way becomes an empty result.
 */
#include "platform/image/tga.h"

#include <cstring>
#include <vector>

#include "platform/data/byte_reader.h"
#include "platform/image/argb.h"

namespace platform {
namespace {

enum class Kind : uint8_t { Palette = 1, TrueColour = 2, Grey = 3 };

constexpr uint8_t run_length_encoded = 8;
constexpr uint8_t repeated_packet = 0x80;
constexpr uint8_t packet_count_mask = 0x7F;

// Header::descriptor
constexpr uint8_t alpha_bits_mask = 0x0F;
constexpr uint8_t right_to_left = 0x10;
constexpr uint8_t top_to_bottom = 0x20;

#pragma pack(push, 1)
// Mirrors the first 18 bytes of the file, so the order and size of the fields are fixed. Three
// single bytes precede palette_first, and without packing the padding there would shift what
// follows.
struct Header {
  uint8_t id_length;
  uint8_t has_palette;
  uint8_t type;
  uint16_t palette_first;
  uint16_t palette_length;
  uint8_t palette_entry_bits;
  uint16_t origin_x;
  uint16_t origin_y;
  uint16_t width;
  uint16_t height;
  uint8_t bits_per_pixel;
  uint8_t descriptor;

  // Type 10 is 8 + 2: clearing the run-length bit leaves TrueColour. The result may lie outside
  // Kind until is_supported has accepted the header.
  Kind kind() const { return static_cast<Kind>(type & ~run_length_encoded); }
  bool is_encoded() const { return type & run_length_encoded; }
  int alpha_bits() const { return descriptor & alpha_bits_mask; }
};
#pragma pack(pop)
static_assert(sizeof(Header) == 18);

/// How stored values of one size become ARGB.
struct PixelReader {
  int bytes = 0;
  bool grey = false;
  bool alpha = false;

  uint32_t operator()(const uint8_t* stored) const {
    // Bytes that are not copied stay zero, and on a little-endian machine the first stored byte
    // becomes the lowest.
    uint32_t value = 0;
    std::memcpy(&value, stored, bytes);
    // Grey of two bytes has its level in the low byte and its alpha in the high one.
    if (grey) return argb::pack(bytes == 2 ? value >> 8 : 255, value, value, value);
    if (bytes == 2) {
      // Stretches 0..31 to 0..255, with the 15 added to round to the nearest: 16 gives 4095 / 31 =
      // 132, and 31 gives 255.
      const auto five = [&](int shift) { return ((value >> shift & 0x1F) * 255 + 15) / 31; };
      return argb::pack(alpha && !(value & 0x8000) ? 0 : 255, five(10), five(5), five(0));
    }
    // Without declared alpha the top byte is forced to 255; a 24-bit value would otherwise keep a
    // zero there and be transparent.
    return bytes == 4 && alpha ? value : value | argb::alpha_mask;
  }
};

bool is_colour_size(int bits) { return bits == 15 || bits == 16 || bits == 24 || bits == 32; }

// Sizes round up to whole bytes, so 15 bits take two. Alpha counts only when the descriptor
// declares it: exactly one bit for 16-bit values, any number for 32-bit ones.
PixelReader colour_reader(int bits, int alpha_bits) {
  return {.bytes = (bits + 7) / 8, .alpha = (bits == 16 && alpha_bits == 1) || (bits == 32 && alpha_bits > 0)};
}

// Lets through types 1 to 3 and the same with the run-length bit, 9 to 11. The code after it
// relies on the sides being nonzero and the pixel size being one that a PixelReader handles.
bool is_supported(const Header& header) {
  const int bits = header.bits_per_pixel;
  const bool known = (header.type & ~(run_length_encoded | 3)) == 0 && header.type & 3;
  if (!known || header.width == 0 || header.height == 0) return false;
  switch (header.kind()) {
    case Kind::Palette:
      return header.has_palette == 1 && bits == 8 && is_colour_size(header.palette_entry_bits) &&
             header.palette_length > 0;
    case Kind::TrueColour: return header.has_palette <= 1 && is_colour_size(bits);
    case Kind::Grey: return header.has_palette <= 1 && (bits == 8 || bits == 16);
  }
  return false;
}

/// Only a colour-mapped picture reads its palette; any other passes over it, whatever size its entries say they have.
std::vector<uint32_t> read_palette(ByteReader& in, const Header& header) {
  if (header.kind() != Kind::Palette) {
    in.skip(size_t{header.palette_length} * ((header.palette_entry_bits + 7) / 8));
    return {};
  }
  const PixelReader read = colour_reader(header.palette_entry_bits, header.alpha_bits());
  const ByteView stored = in.read_bytes(static_cast<size_t>(header.palette_length) * read.bytes);
  // Black fills the indices below the first stored entry, so that a pixel's index can be used
  // unshifted. With palette_first 16 and 4 entries the palette has 20 colours, and index 16 is the
  // first one from the file.
  std::vector<uint32_t> palette(header.palette_first, argb::black);
  for (size_t offset = 0; offset < stored.size(); offset += read.bytes) palette.push_back(read(&stored[offset]));
  return palette;
}

/// The pixels in the order the file stores them.
std::vector<uint32_t> read_pixels(ByteReader& in, const Header& header, const std::vector<uint32_t>& palette) {
  const bool indexed = header.kind() == Kind::Palette;
  const PixelReader read = indexed                       ? PixelReader{.bytes = 1}
                           : header.kind() == Kind::Grey ? PixelReader{.bytes = header.bits_per_pixel / 8, .grey = true}
                                                         : colour_reader(header.bits_per_pixel, header.alpha_bits());
  // Consumes one stored value per call and checks a palette index before using it.
  const auto next = [&] {
    const uint8_t* stored = in.read_bytes(read.bytes).data();
    if (!indexed) return read(stored);
    if (*stored >= palette.size()) throw MalformedData("TGA palette index");
    return palette[*stored];
  };

  // The least that the file must hold for them: in runs, a packet of one pixel for every 128.
  const size_t count = size_t{header.width} * header.height;
  // Checked before memory is reserved, so that a short file with a huge announced size is turned
  // down early. For 300 encoded pixels of 24 bits, (300 + 127) / 128 = 3 packets of 1 + 3 bytes,
  // so at least 12 bytes.
  const size_t least = header.is_encoded() ? (count + packet_count_mask) / (packet_count_mask + 1) * (1 + read.bytes)
                                           : count * read.bytes;
  if (least > in.remaining()) throw MalformedData("TGA pixels");
  std::vector<uint32_t> pixels;
  pixels.reserve(count);
  while (pixels.size() < count) {
    if (!header.is_encoded()) {
      pixels.push_back(next());
      continue;
    }
    const uint8_t packet = in.read<uint8_t>();
    // The low seven bits hold the length less one, so 0x83 repeats a value 4 times. A packet may
    // run on from one row into the next, but is cut at the end of the picture.
    const size_t length = std::min<size_t>((packet & packet_count_mask) + 1, count - pixels.size());
    if (packet & repeated_packet) {
      // `next` runs once here, as an argument: a repeated packet stores a single value, whatever
      // its length.
      pixels.insert(pixels.end(), length, next());
    } else {
      for (size_t i = 0; i < length; ++i) pixels.push_back(next());
    }
  }
  return pixels;
}

Image arrange(const std::vector<uint32_t>& pixels, const Header& header) {
  Image image({header.width, header.height});
  for (int y = 0; y < header.height; ++y) {
    // Rows are stored from the bottom up unless the descriptor says otherwise: in a picture 4
    // high, the first stored row goes to row 3.
    const int row = header.descriptor & top_to_bottom ? y : header.height - 1 - y;
    for (int x = 0; x < header.width; ++x) {
      const int column = header.descriptor & right_to_left ? header.width - 1 - x : x;
      image.at(column, row) = pixels[static_cast<size_t>(y) * header.width + x];
    }
  }
  return image;
}

// Must agree with the readers chosen in read_palette and read_pixels. For a palette picture the
// size of the entries decides, not that of the indices.
bool uses_alpha(const Header& header) {
  const int bits = header.kind() == Kind::Palette ? header.palette_entry_bits : header.bits_per_pixel;
  if (header.kind() == Kind::Grey) return bits == 16;
  return colour_reader(bits, header.alpha_bits()).alpha;
}

}  // namespace

std::optional<gfx::Format> tga_stored_format(ByteView file) try {
  ByteReader in(file);
  const auto header = in.read<Header>();
  if (!is_supported(header)) return std::nullopt;
  const int bits = header.bits_per_pixel;
  switch (header.kind()) {
    case Kind::Palette: return gfx::Format::P8;
    case Kind::Grey: return bits == 16 ? gfx::Format::A8L8 : gfx::Format::L8;
    case Kind::TrueColour: break;
  }
  const bool alpha = uses_alpha(header);
  if (bits == 24) return gfx::Format::R8G8B8;
  if (bits == 32) return alpha ? gfx::Format::A8R8G8B8 : gfx::Format::X8R8G8B8;
  // Only 15 and 16 bits are left here, and 15 never has alpha.
  return alpha ? gfx::Format::A1R5G5B5 : gfx::Format::X1R5G5B5;
} catch (const MalformedData&) {
  return std::nullopt;
}

std::optional<DecodedImage> decode_tga(ByteView file) try {
  ByteReader in(file);
  const auto header = in.read<Header>();
  if (!is_supported(header)) return std::nullopt;
  in.skip(header.id_length);
  std::vector<uint32_t> palette;
  if (header.has_palette) palette = read_palette(in, header);

  DecodedImage decoded;
  decoded.image = arrange(read_pixels(in, header, palette), header);
  // Goes by the header, not the pixels: a picture with declared alpha stays Argb even if it is
  // opaque throughout.
  decoded.channels = uses_alpha(header) ? ImageChannels::Argb : ImageChannels::Rgb;
  return decoded;
} catch (const MalformedData&) {
  return std::nullopt;
}

}  // namespace platform
