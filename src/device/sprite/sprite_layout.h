#pragma once

#include <array>
#include <cstdint>

#include "platform/math/vector.h"

/// The records of a ".spr" file. See docs/formats/sprite.md.
namespace sprite_layout {

// A magic is "SP", a family and a version digit.
constexpr char screen_family = 'A';
constexpr char world_family = 'X';

constexpr int fixed_points_version = 3;
constexpr int counted_points_version = 4;
constexpr int offset_table_version = 5;

struct Header {
  std::array<char, 4> magic{};
  int16_t texture_count = 0;
  int16_t cell_count = 0;
  int16_t point_list_count = 0;
  int16_t animation_count = 0;
};
static_assert(sizeof(Header) == 12);

struct OffsetTable {
  uint32_t size = sizeof(OffsetTable);
  uint32_t textures = 0;
  uint32_t point_lists = 0;
  uint32_t cells = 0;
  uint32_t cell_extensions = 0;  ///< 0 when there are none.
  uint32_t animations = 0;
};
static_assert(sizeof(OffsetTable) == 24);

struct Texture {
  std::array<char, 252> file_name{};
  uint32_t blend_mode = 0;
};
static_assert(sizeof(Texture) == 256);

struct Point {
  int16_t x = 0;
  int16_t y = 0;

  bool operator==(const Point&) const = default;
};
static_assert(sizeof(Point) == 4);

using FixedPointList = std::array<Point, 2>;

/// Ends a fixed point list early.
constexpr Point no_point{0x7FFF, 0x7FFF};

struct Cell {
  uint16_t texture = 0;
  uint16_t frame = 0;
  int16_t x = 0;
  int16_t y = 0;
  int16_t width = 0;
  int16_t height = 0;
  Point offset;
};
static_assert(sizeof(Cell) == 16);

struct CellExtension {
  int16_t frame = 0;
  uint16_t index = 0;  ///< Counted from the first cell of the frame.
  math::Vector3 rotation;
  math::Vector3 scale;
};
static_assert(sizeof(CellExtension) == 28);

struct Animation {
  std::array<char, 32> name{};
  uint16_t text_offset = 0;
  uint16_t text_length = 0;
};
static_assert(sizeof(Animation) == 36);

}  // namespace sprite_layout
