/*
 * Writes a sprite into bytes in one of two arrangements: a header followed by sections in a fixed
 * sequence, or a header followed by a table of offsets that tells where the sections begin. The
 * version picks the arrangement, and one ByteWriter is handed down through the section writers,
 * which append at its end. Offsets are read from the writer's size and so count from the start of
 * the file. Numbers that pass through `fit` and names that pass through `store_name` throw when
 * they do not fit, instead of being cut.
 */
#include "formats/sprite_writer.h"

#include <fmt/format.h>

#include <algorithm>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/data/byte_writer.h"
#include "platform/text/sjis.h"

namespace formats {
namespace {

namespace layout = sprite_layout;
using platform::ByteWriter;

// Compares by value before the cast, whatever the signs of the two types: 40000 throws for the
// default int16_t, which ends at 32767, but passes for uint16_t, and -1 throws for any unsigned
// field.
template <class Field = int16_t>
Field fit(auto number) {
  if (!std::in_range<Field>(number)) throw std::runtime_error(fmt::format("{} is too large for a sprite file", number));
  return static_cast<Field>(number);
}

void store_name(std::span<char> field, std::string_view name) {
  // A field of n bytes takes names of at most n - 1 bytes, counted in Shift-JIS. The UTF-8 form is
  // for the message alone.
  if (name.size() >= field.size()) throw std::runtime_error(fmt::format("\"{}\" is too long", sjis::to_utf8(name)));
  sjis::to_field(field, name);
}

layout::Point stored(math::Point point) { return {fit(point.x), fit(point.y)}; }

layout::Header header_of(const SpriteFile& sprite, int version) {
  // Without points the header counts 0 lists even when the sprite has some, in step with
  // `write_sections_in_order`, which then writes none.
  const bool has_points = version >= layout::fixed_points_version;
  const char family = sprite.float_moves ? layout::world_family : layout::screen_family;
  // A world-family file without points carries the digit 0 whatever version was asked for.
  const char digit = sprite.float_moves && !has_points ? '0' : static_cast<char>('0' + version);
  return {.magic = {'S', 'P', family, digit},
          .texture_count = fit(sprite.textures.size()),
          .cell_count = fit(sprite.cells.size()),
          .point_list_count = fit(has_points ? sprite.point_lists.size() : 0),
          .animation_count = fit(sprite.animations.size())};
}

void write_textures(ByteWriter& out, const SpriteFile& sprite) {
  for (const auto& texture : sprite.textures) {
    layout::Texture record{.blend_mode = texture.blend_mode};
    store_name(record.file_name, texture.file_name);
    out.write(record);
  }
}

void write_fixed_point_lists(ByteWriter& out, const SpriteFile& sprite) {
  for (const auto& points : sprite.point_lists) {
    layout::FixedPointList record;
    // The record has a fixed number of slots: a short list is filled up with `no_point`, and
    // points beyond the last slot are dropped without an error.
    for (size_t i = 0; i < record.size(); ++i) record[i] = i < points.size() ? stored(points[i]) : layout::no_point;
    out.write(record);
  }
}

void write_counted_point_lists(ByteWriter& out, const SpriteFile& sprite) {
  for (const auto& points : sprite.point_lists) {
    out.write(fit<uint32_t>(points.size()));
    for (const math::Point point : points) out.write(stored(point));
  }
}

void write_cells(ByteWriter& out, const SpriteFile& sprite) {
  for (const SpriteCell& cell : sprite.cells) {
    const math::Rect& source = cell.source;
    out.write(layout::Cell{cell.texture, cell.frame, fit(source.left), fit(source.top), fit(source.width()),
                           fit(source.height()), stored(cell.offset)});
  }
}

std::vector<layout::CellExtension> extensions_of(std::span<const SpriteCell> cells) {
  const SpriteCell plain;
  std::vector<layout::CellExtension> extensions;
  for (auto cell = cells.begin(); cell != cells.end(); ++cell) {
    if (cell->rotation == plain.rotation && cell->scale == plain.scale) continue;
    // The cell's place within its frame, counted from the first cell of that frame: in cells of
    // frames 0, 0, 1, 1 the last one gets index 1. This holds only while a frame's cells stand
    // together.
    const auto index = cell - std::ranges::find(cells, cell->frame, &SpriteCell::frame);
    extensions.push_back({static_cast<int16_t>(cell->frame), fit<uint16_t>(index), cell->rotation, cell->scale});
  }
  return extensions;
}

void write_animations(ByteWriter& out, const SpriteFile& sprite) {
  // The texts follow all the records, in the same order. With two animations whose texts have 10
  // and 20 bytes, the first text begins two records further on and the second 10 bytes after it. A
  // beginning above 65535 throws, even for an empty text.
  size_t text_offset = out.size() + sprite.animations.size() * sizeof(layout::Animation);
  for (const auto& animation : sprite.animations) {
    layout::Animation record{.text_offset = fit<uint16_t>(text_offset),
                             .text_length = fit<uint16_t>(animation.text.size())};
    store_name(record.name, animation.name);
    out.write(record);
    text_offset += animation.text.size();
  }
  for (const auto& animation : sprite.animations) out.write_bytes(platform::text_bytes(animation.text));
}

void write_sections_in_order(ByteWriter& out, const SpriteFile& sprite, int version) {
  write_textures(out, sprite);
  if (version == layout::fixed_points_version) write_fixed_point_lists(out, sprite);
  if (version == layout::counted_points_version) write_counted_point_lists(out, sprite);
  write_cells(out, sprite);
  write_animations(out, sprite);
}

/// The animations come first, because their texts must begin within the first 64 KiB.
void write_sections_with_table(ByteWriter& out, const SpriteFile& sprite) {
  const auto section = [&](auto write) {
    // Taken before the write, so it is where the section begins.
    const auto offset = fit<uint32_t>(out.size());
    write(out, sprite);
    return offset;
  };

  layout::OffsetTable table;
  // Holds the table's place behind the header until the offsets are known; the patch at the end
  // overwrites it.
  out.write(table);
  table.animations = section(write_animations);
  table.textures = section(write_textures);
  table.point_lists = section(write_counted_point_lists);
  table.cells = section(write_cells);
  // When all cells have the plain rotation and scale, no section is written, not even a count, and
  // the table keeps its default offset.
  if (const auto extensions = extensions_of(sprite.cells); !extensions.empty()) {
    table.cell_extensions = fit<uint32_t>(out.size());
    out.write(fit<uint32_t>(extensions.size()));
    for (const auto& extension : extensions) out.write(extension);
  }
  out.patch(sizeof(layout::Header), table);
}

}  // namespace

platform::Bytes write_sprite(const SpriteFile& sprite, int version) {
  ByteWriter out;
  out.write(header_of(sprite, version));
  if (version == layout::offset_table_version) {
    write_sections_with_table(out, sprite);
  } else {
    write_sections_in_order(out, sprite, version);
  }
  return out.take();
}

}  // namespace formats
