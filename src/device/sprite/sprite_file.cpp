/*
 * Parses the bytes of a sprite file into plain structures, checking them on the way. The header
 * comes first, because its magic selects the version and its counts size the sections. One reader
 * then moves through textures, point lists, cells and animations. In files without an offset table
 * its position is all that locates a section, so the order of the reads has to match the file.
 */
#include "device/sprite/sprite_file.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <span>
#include <string_view>

#include "device/sprite/sprite_layout.h"
#include "platform/data/byte_reader.h"
#include "platform/text/sjis.h"

namespace {

namespace layout = sprite_layout;
using platform::ByteReader;
using platform::MalformedData;

constexpr std::string_view magics[] = {"SPA2", "SPA3", "SPA4", "SPA5", "SPX0", "SPX3", "SPX4", "SPX5"};
constexpr int max_textures = 256;

layout::Header ReadHeader(ByteReader& reader) {
  const auto header = reader.read<layout::Header>();
  const std::string_view magic(header.magic.data(), header.magic.size());
  if (std::ranges::count(magics, magic) == 0) throw MalformedData("not a sprite file");
  // The counts are signed; testing the smallest rejects a negative one before it is used as a
  // length.
  if (std::min({header.texture_count, header.cell_count, header.point_list_count, header.animation_count}) < 0) {
    throw MalformedData("a negative count");
  }
  if (header.texture_count > max_textures) throw MalformedData("too many textures");
  return header;
}

std::string TerminatedName(std::span<const char> field) {
  const std::string_view name = sjis::from_field(field);
  // A name that fills its whole field has no terminator in it.
  if (name.size() == field.size()) throw MalformedData("a name without an end");
  return std::string(name);
}

std::vector<SpriteFile::Texture> ReadTextures(ByteReader& reader, int count) {
  std::vector<SpriteFile::Texture> textures;
  for (const auto& record : reader.read_array<layout::Texture>(count)) {
    textures.push_back({TerminatedName(record.file_name), record.blend_mode});
  }
  return textures;
}

std::vector<math::Point> ReadPointList(ByteReader& reader, int version) {
  const bool fixed = version == layout::fixed_points_version;
  // In the fixed version every list takes the same space and a marker ends the points in use. The
  // whole array is read before the loop, so stopping at the marker leaves the reader at the next
  // list. Later versions store a count first.
  const size_t count = fixed ? layout::FixedPointList().size() : reader.read<uint32_t>();
  std::vector<math::Point> points;
  for (const auto& point : reader.read_array<layout::Point>(count)) {
    if (fixed && point == layout::no_point) break;
    points.push_back({point.x, point.y});
  }
  return points;
}

std::vector<SpriteCell> ReadCells(ByteReader& reader, const layout::Header& header) {
  std::vector<SpriteCell> cells;
  for (const auto& record : reader.read_array<layout::Cell>(header.cell_count)) {
    // Later code indexes the textures and blend modes by this number without testing it again.
    if (record.texture >= header.texture_count) throw MalformedData("a cell without a texture");
    cells.push_back({.frame = record.frame,
                     .texture = record.texture,
                     .source = math::Rect::at({record.x, record.y}, {record.width, record.height}),
                     .offset = {record.offset.x, record.offset.y}});
  }
  return cells;
}

void ReadCellExtensions(ByteReader& reader, std::vector<SpriteCell>& cells) {
  for (const auto& record : reader.read_array<layout::CellExtension>(reader.read<uint32_t>())) {
    const auto frame = static_cast<uint16_t>(record.frame);
    // A record names a cell by its frame and its place within that frame, which needs the cells of
    // a frame to be adjacent. With cells of frames 0, 0, 1, 1, 1, frame 1 and index 2 reach the
    // last cell. Frame 0 and index 2 land on a cell of frame 1, and frame 1 and index 3 run past
    // the end; both are skipped. An unknown frame leaves no distance to the end and is skipped as
    // well.
    const auto first = std::ranges::find(cells, frame, &SpriteCell::frame);
    if (record.index >= std::distance(first, cells.end()) || first[record.index].frame != frame) continue;
    first[record.index].rotation = record.rotation;
    first[record.index].scale = record.scale;
  }
}

std::vector<SpriteFile::Animation> ReadAnimations(ByteReader& reader, int count) {
  std::vector<SpriteFile::Animation> animations;
  for (const auto& record : reader.read_array<layout::Animation>(count)) {
    // The seek leaves the reader behind some text and not behind the table, so without offsets no
    // section could be read after the animations.
    reader.seek(record.text_offset);
    const std::string_view text = platform::as_text(reader.read_bytes(record.text_length));
    animations.push_back({TerminatedName(record.name), std::string(text)});
  }
  return animations;
}

}  // namespace

SpriteFile ReadSpriteFile(platform::ByteView bytes) {
  ByteReader reader(bytes);
  const layout::Header header = ReadHeader(reader);
  // The digit that ends the magic is the version: "SPX4" gives 4.
  const int version = header.magic[3] - '0';

  // Without a table, the sections follow each other.
  std::optional<layout::OffsetTable> table;
  if (version == layout::offset_table_version) table = reader.read<layout::OffsetTable>();
  const auto section = [&](uint32_t layout::OffsetTable::*offset) -> ByteReader& {
    if (table) reader.seek(*table.*offset);
    return reader;
  };

  SpriteFile file{.float_moves = header.magic[2] == layout::world_family};
  file.textures = ReadTextures(section(&layout::OffsetTable::textures), header.texture_count);
  if (version >= layout::fixed_points_version) {
    // Called for its seek alone; the lists then follow one another.
    section(&layout::OffsetTable::point_lists);
    for (int i = 0; i < header.point_list_count; ++i) file.point_lists.push_back(ReadPointList(reader, version));
  }
  file.cells = ReadCells(section(&layout::OffsetTable::cells), header);
  // An offset of 0 means that there are no extensions. They alter cells already read, so they come
  // after them.
  if (table && table->cell_extensions != 0) {
    ReadCellExtensions(section(&layout::OffsetTable::cell_extensions), file.cells);
  }
  file.animations = ReadAnimations(section(&layout::OffsetTable::animations), header.animation_count);
  return file;
}
