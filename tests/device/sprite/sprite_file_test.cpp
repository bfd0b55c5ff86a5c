/*
 * Reads sprite files built by hand or by `write_sprite` and compares the result with the expected
 * `SpriteFile`. `Example` fills each section, so that the tests can show what a version drops and
 * which damaged fields are refused with `MalformedData`.
 */
#include "device/sprite/sprite_file.h"

#include <gtest/gtest.h>

#include "formats/sprite_writer.h"
#include "platform/data/byte_reader.h"
#include "platform/data/byte_writer.h"

namespace {

using platform::MalformedData;

SpriteFile Example() {
  return {.textures = {{"a.png", 0}, {"b.png", 2}},
          .point_lists = {{{1, -2}}, {{3, 4}, {5, 6}, {7, 8}}},
          .cells = {{.frame = 0, .texture = 1, .source = {1, 2, 11, 22}, .offset = {-5, -20}},
                    {.frame = 1, .source = {0, 0, 4, 4}},
                    {.frame = 1, .source = {4, 0, 8, 4}, .rotation = {0, 0, 1}, .scale = {2, 2, 1}}},
          .animations = {{"Walk", "p0,1"}, {"Stand", "p0"}}};
}

TEST(SpriteFile, ReadsAFileLaidOutByHand) {
  platform::ByteWriter out;
  out.write_bytes(platform::text_bytes("SPX3")).write(std::array<int16_t, 4>{1, 1, 1, 1});
  out.write_text_field("hero.png", 252).write(uint32_t{3});
  // The first word is the point (1, -2), with x in the low half. The second marks an empty place,
  // so the list has one point.
  out.write(uint32_t{0xFFFE0001}).write(uint32_t{0x7FFF7FFF});
  // The texture and the frame come first, then the position, size and offset. The size is added to
  // the position: 10 + 30 and 20 + 40 give the right and bottom edges.
  out.write(std::array<int16_t, 8>{0, 7, 10, 20, 30, 40, -15, -40});
  // The text offset counts from the start of the file: 12 + 256 + 8 + 16 + 36 = 328.
  out.write_text_field("Idle", 32).write(uint16_t{328}).write(uint16_t{2});
  out.write_bytes(platform::text_bytes("p7"));

  EXPECT_EQ(ReadSpriteFile(out.bytes()),
            (SpriteFile{.float_moves = true,
                        .textures = {{"hero.png", 3}},
                        .point_lists = {{{1, -2}}},
                        .cells = {{.frame = 7, .source = {10, 20, 40, 60}, .offset = {-15, -40}}},
                        .animations = {{"Idle", "p7"}}}));
}

TEST(SpriteFile, EachVersionKeepsWhatItCanHold) {
  for (const bool float_moves : {false, true}) {
    SpriteFile full = Example();
    full.float_moves = float_moves;
    SpriteFile expected = full;
    const auto through_version = [&](int version) { return ReadSpriteFile(formats::write_sprite(full, version)); };

    // The versions must go downwards, because `expected` loses one more thing at each step:
    // rotation and scale in version 4, the third point of a list in version 3, and the point lists
    // in version 2.
    EXPECT_EQ(through_version(5), expected);
    expected.cells[2] = {.frame = 1, .source = {4, 0, 8, 4}};
    EXPECT_EQ(through_version(4), expected);
    expected.point_lists[1].pop_back();
    EXPECT_EQ(through_version(3), expected);
    expected.point_lists.clear();
    EXPECT_EQ(through_version(2), expected);
  }
}

TEST(SpriteFile, IgnoresAnExtensionThatMissesItsFrame) {
  for (const uint8_t index : {1, 200}) {
    platform::Bytes bytes = formats::write_sprite(Example());
    // The last record belongs to the turned cell. It is redirected to frame 0, which has a single
    // cell, so index 1 misses although the file's list of cells goes on with frame 1.
    const auto record = bytes.end() - sizeof(sprite_layout::CellExtension);
    record[0] = 0;
    record[2] = index;
    for (const SpriteCell& cell : ReadSpriteFile(bytes).cells) EXPECT_EQ(cell.rotation, math::Vector3{});
  }
}

TEST(SpriteFile, RefusesDamagedFiles) {
  // In version 4 the textures begin at 12, the point lists at 524, the cells at 548 and the animations at 596.
  const struct {
    const char* damage;
    int version;
    size_t offset, length;
    uint8_t value;
  } cases[] = {
      {"magic", 4, 3, 1, '6'},
      {"negative count", 4, 7, 1, 0x80},
      {"large count", 4, 11, 1, 0x70},
      {"texture name", 4, 12, 252, 'x'},
      {"point count", 4, 524, 4, 0xFF},
      {"texture index", 4, 548, 1, 2},
      {"animation name", 4, 596, 32, 'x'},
      {"text offset", 4, 628, 2, 0xFF},
      {"text length", 4, 630, 2, 0xFF},
      {"section offset", 5, 24, 4, 0xFF},
  };
  for (const auto& c : cases) {
    platform::Bytes bytes = formats::write_sprite(Example(), c.version);
    std::fill_n(bytes.begin() + c.offset, c.length, c.value);
    EXPECT_THROW(ReadSpriteFile(bytes), MalformedData) << c.damage;
  }

  const platform::Bytes whole = formats::write_sprite(Example());
  // The file has no optional tail: cutting off even its last byte must be noticed.
  for (size_t size = 0; size < whole.size(); ++size) {
    EXPECT_THROW(ReadSpriteFile(std::span(whole).first(size)), MalformedData) << size;
  }
}

}  // namespace
