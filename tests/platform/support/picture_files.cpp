/*
 * Encodes pictures as TGA, DIB and DDS bytes for the image readers to decode. tga_file writes its
 * header and then passes each row through write_row to write_pixel. dxt_file encodes a picture
 * block by block with encode_level, shrinks it for the next level and leaves the header to
 * dds_file, which also accepts blocks made by hand with colour_block. The output depends on
 * ByteWriter storing numbers with the low byte first, as these formats do.
 */
#include "platform/support/picture_files.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/data/byte_writer.h"
#include "platform/image/argb.h"

namespace platform::test {
namespace {

void write_pixel(ByteWriter& out, uint32_t pixel, const TgaLayout& layout) {
  switch (layout.bits) {
    case 8:
      if (layout.palette.empty()) {
        // Grey is taken from the red channel, so the picture should have equal channels.
        out.write(argb::red(pixel));
      } else {
        // A pixel that is not in the palette would get an index one past its end.
        out.write(static_cast<uint8_t>(std::ranges::find(layout.palette, pixel) - layout.palette.begin()));
      }
      break;
    case 16: {
      const auto five = [](uint8_t channel) { return static_cast<uint16_t>(channel >> 3); };
      // Alpha becomes the top bit, set from 128 up, and the colours keep their upper five bits:
      // 0xFF80FF40 gives 0x8000 | 16 << 10 | 31 << 5 | 8 = 0xC3E8.
      out.write(static_cast<uint16_t>((argb::alpha(pixel) >= 128 ? 0x8000 : 0) | five(argb::red(pixel)) << 10 |
                                      five(argb::green(pixel)) << 5 | five(argb::blue(pixel))));
      break;
    }
    case 24: out.write(argb::blue(pixel)).write(argb::green(pixel)).write(argb::red(pixel)); break;
    default: out.write(pixel);
  }
}

void write_row(ByteWriter& out, std::span<const uint32_t> row, const TgaLayout& layout) {
  if (!layout.run_length) {
    for (const uint32_t pixel : row) write_pixel(out, pixel, layout);
    return;
  }
  // A run where two pixels repeat, and single pixels as raw packets: both kinds appear in a varied row.
  for (size_t x = 0; x < row.size();) {
    size_t run = 1;
    while (x + run < row.size() && row[x + run] == row[x] && run < 128) ++run;
    // The low seven bits hold the length less one, which is why a run stops at 128. A row A A A B
    // becomes 0x82 A, 0x00 B. Runs do not cross rows, since each row is written by its own call.
    out.write(static_cast<uint8_t>(run > 1 ? 0x80 | (run - 1) : 0));
    write_pixel(out, row[x], layout);
    x += run;
  }
}

uint16_t to_565(uint32_t colour) {
  // Green keeps six bits and the others five: 0xFFFF8040 becomes 0xF800 | 0x0400 | 0x0008 =
  // 0xFC08.
  return static_cast<uint16_t>((argb::red(colour) >> 3) << 11 | (argb::green(colour) >> 2) << 5 |
                               argb::blue(colour) >> 3);
}

int brightness(uint32_t colour) { return argb::red(colour) + argb::green(colour) + argb::blue(colour); }

/// The nearest of the four colours between the end points, by their brightness.
Bytes encode_colours(const std::array<uint32_t, 16>& block) {
  const auto [darkest, lightest] = std::ranges::minmax(block, {}, brightness);
  const uint16_t first = to_565(lightest), second = to_565(darkest);
  // Different colours can become equal in 16 bits; the whole block then uses index 0.
  if (first == second) return colour_block({first, second, 0});
  const int high = brightness(lightest), low = brightness(darkest);
  uint32_t indices = 0;
  for (int i = 0; i < 16; ++i) {
    // Rounds to the nearest third of the way from light to dark. With high 600, low 0 and a
    // brightness of 420: (3 × 180 + 300) / 600 = 1.
    const int step = (3 * (high - brightness(block[i])) + (high - low) / 2) / (high - low);  // 0 at the lightest
    // The format numbers the end points 0 and 1 and the colours between them 2 and 3, so steps
    // from light to dark are not in index order.
    constexpr std::array<uint32_t, 4> index_of_step{0, 2, 3, 1};
    indices |= index_of_step[std::clamp(step, 0, 3)] << (2 * i);
  }
  // Four colours need the first end point above the second; swapping them swaps indices 0 and 1, 2 and 3.
  if (first < second) return colour_block({second, first, indices ^ 0x55555555});
  return colour_block({first, second, indices});
}

Bytes encode_alphas(const std::array<uint32_t, 16>& block, bool interpolated) {
  ByteWriter out;
  if (!interpolated) {
    uint64_t nibbles = 0;
    // DXT3 keeps the upper four bits of each alpha, the first pixel in the lowest bits; sixteen of
    // them fill the 64 bits.
    for (int i = 0; i < 16; ++i) nibbles |= static_cast<uint64_t>(argb::alpha(block[i]) >> 4) << (4 * i);
    return out.write(nibbles).take();
  }
  const auto [least, most] = std::ranges::minmax(block, {}, [](uint32_t colour) { return argb::alpha(colour); });
  const int high = argb::alpha(most), low = argb::alpha(least);
  uint64_t indices = 0;
  for (int i = 0; i < 16; ++i) {
    const int step = high == low ? 0 : (7 * (high - argb::alpha(block[i])) + (high - low) / 2) / (high - low);
    // Indices 0 and 1 are the end points and 2 to 7 run between them. With alphas from 255 to 0,
    // an alpha of 200 gives step (385 + 127) / 255 = 2 and so index 3.
    const uint64_t index = step == 0 ? 0 : step == 7 ? 1 : step + 1;
    indices |= index << (3 * i);
  }
  // With the first end point above the second: eight alphas.
  const uint8_t first = static_cast<uint8_t>(high), second = static_cast<uint8_t>(high == low ? 0 : low);
  out.write(first).write(second);
  // Sixteen indices of three bits make 48 bits, so six bytes are written, the lowest first.
  for (int byte = 0; byte < 6; ++byte) out.write(static_cast<uint8_t>(indices >> (8 * byte)));
  return out.take();
}

Bytes encode_level(std::string_view code, const Image& picture) {
  ByteWriter out;
  for (int top = 0; top < picture.height(); top += 4) {
    for (int left = 0; left < picture.width(); left += 4) {
      std::array<uint32_t, 16> block{};
      for (int i = 0; i < 16; ++i) {
        // Levels smaller than a block, such as 2 × 2, repeat their last column and row to fill it.
        block[i] = picture.at(std::min(left + i % 4, picture.width() - 1), std::min(top + i / 4, picture.height() - 1));
      }
      if (code != "DXT1") out.write_bytes(encode_alphas(block, code == "DXT5"));
      out.write_bytes(encode_colours(block));
    }
  }
  return out.take();
}

Image every_other_pixel(const Image& picture) {
  // Sides are halved, rounding down, but never below 1: 8 × 2 becomes 4 × 1, then 2 × 1 and 1 × 1.
  Image half({std::max(picture.width() / 2, 1), std::max(picture.height() / 2, 1)});
  for (int y = 0; y < half.height(); ++y) {
    for (int x = 0; x < half.width(); ++x) {
      half.at(x, y) = picture.at(std::min(2 * x, picture.width() - 1), std::min(2 * y, picture.height() - 1));
    }
  }
  return half;
}

}  // namespace

Bytes dxt_file(const char* code, const Image& picture, int levels) {
  std::vector<Bytes> stored;
  Image level = picture;
  for (int i = 0; i < levels; ++i) {
    stored.push_back(encode_level(code, level));
    level = every_other_pixel(level);
  }
  return dds_file(code, picture.width(), picture.height(), stored);
}

Bytes tga_file(const Image& picture, const TgaLayout& layout) {
  const bool indexed = layout.bits == 8 && !layout.palette.empty();
  // Types are 1 for a palette, 2 for colour and 3 for grey; 8 is added for run lengths, so grey in
  // runs is 11.
  const uint8_t type = (indexed ? 1 : layout.bits == 8 ? 3 : 2) | (layout.run_length ? 8 : 0);
  ByteWriter out;
  out.write(uint8_t{0}).write(static_cast<uint8_t>(indexed)).write(type);
  out.write(uint16_t{0})
      .write(static_cast<uint16_t>(layout.palette.size()))
      .write(static_cast<uint8_t>(indexed ? 24 : 0));
  out.write(uint16_t{0}).write(uint16_t{0});
  out.write(static_cast<uint16_t>(picture.width())).write(static_cast<uint16_t>(picture.height()));
  out.write(static_cast<uint8_t>(layout.bits));
  out.write(static_cast<uint8_t>(layout.alpha_bits | (layout.top_first ? 0x20 : 0)));
  // Palette entries are written as plain 24-bit pixels; with the picture's own layout they would
  // come out as indices.
  for (const uint32_t entry : layout.palette) write_pixel(out, entry, {.bits = 24});
  for (int i = 0; i < picture.height(); ++i) {
    // Unless the top row comes first, row 0 of the file is the picture's last.
    write_row(out, picture.row(layout.top_first ? i : picture.height() - 1 - i), layout);
  }
  return out.take();
}

Bytes dib_file(const Image& picture) {
  ByteWriter out;
  const std::array<int32_t, 3> size{40, picture.width(), picture.height()};
  // After the 40-byte header size and the dimensions come one plane, 32 bits and compression 3,
  // which says that colour masks follow the header.
  out.write(size).write(uint16_t{1}).write(uint16_t{32}).write(uint32_t{3});
  out.write(static_cast<uint32_t>(picture.pixels().size_bytes()));
  out.write(std::array<uint32_t, 4>{});
  out.write(std::array<uint32_t, 3>{0x00FF0000, 0x0000FF00, 0x000000FF});
  for (int y = picture.height(); y-- > 0;) {
    for (const uint32_t pixel : picture.row(y)) out.write(pixel);
  }
  return out.take();
}

Bytes dds_file(const char* code, int width, int height, std::span<const Bytes> levels) {
  constexpr uint32_t caps_size_format_and_levels = 0x21007, four_letter_code = 0x4, texture = 0x1000;
  // 31 numbers make the 124 bytes that the first of them states. Height comes before width, and
  // entries not set here stay 0.
  std::array<uint32_t, 31> header{
      124, caps_size_format_and_levels,         static_cast<uint32_t>(height), static_cast<uint32_t>(width), 0,
      0,   static_cast<uint32_t>(levels.size())};
  header[18] = 32;
  header[19] = four_letter_code;
  // The first letter goes in the lowest byte, so the file reads "DXT1" in order. The casts to
  // uint8_t keep a char above 127 from spreading its sign into the other bytes.
  header[20] = uint32_t(uint8_t(code[0])) | uint32_t(uint8_t(code[1])) << 8 | uint32_t(uint8_t(code[2])) << 16 |
               uint32_t(uint8_t(code[3])) << 24;
  header[26] = texture;
  ByteWriter out;
  out.write_bytes(text_bytes("DDS ")).write(header);
  for (const Bytes& level : levels) out.write_bytes(level);
  return out.take();
}

Bytes colour_block(const ColourBlock& block) {
  return ByteWriter().write(block.first).write(block.second).write(block.indices).take();
}

}  // namespace platform::test
