/*
 * Unpacks vertex attributes that a mesh object keeps interleaved in child blocks. Each block first
 * describes its columns, either as a declaration or as a bit field, and then holds a word count
 * and the packed vertices. Both descriptions become the same kind of column list, which is walked
 * vertex by vertex. Description and values share one reader, so the description must be read to
 * its end before the values.
 */
#include "platform/mesh/loader/extra_attributes.h"

#include <cstring>
#include <iterator>
#include <optional>
#include <vector>

#include "platform/data/byte_reader.h"

namespace mesh {
namespace {

using platform::ByteReader;
using platform::MalformedData;

constexpr size_t word_size = sizeof(uint32_t);

/// One of the values that follow each other in every packed vertex.
struct Column {
  // Without an attribute the column still counts, because its bytes have to be stepped over.
  std::optional<Attribute> attribute;
  size_t size = 0;
};

enum class Type : uint32_t { Float2 = 1, Float3 = 2, Color = 4 };
enum class Usage : uint32_t { Normal = 3, TexCoord = 5, Tangent = 6, Binormal = 7, Color = 10 };
constexpr uint8_t words_by_type[] = {1, 2, 3, 4, 1, 1, 1, 2, 1, 1, 2, 1, 2, 1, 1, 1, 2};

struct Element {
  Type type;
  uint32_t method;
  Usage usage;
  uint32_t usage_index;

  bool operator==(const Element&) const = default;
};

constexpr std::pair<Element, Attribute> known_elements[] = {
    {{Type::Float3, 0, Usage::Normal, 0}, Attribute::Normal},
    {{Type::Float2, 0, Usage::TexCoord, 0}, Attribute::TexCoord0},
    {{Type::Float2, 0, Usage::TexCoord, 1}, Attribute::TexCoord1},
    {{Type::Float3, 0, Usage::Tangent, 0}, Attribute::Tangent},
    {{Type::Float3, 0, Usage::Binormal, 0}, Attribute::Binormal},
    {{Type::Color, 0, Usage::Color, 0}, Attribute::Diffuse},
    {{Type::Color, 0, Usage::Color, 1}, Attribute::Specular}};

std::vector<Column> read_declaration(ByteReader& reader) {
  std::vector<Column> columns;
  for (const Element& element : reader.read_array<Element>(reader.read<uint32_t>())) {
    // The stored number indexes the table of word counts: Float3 is 2, whose entry is 3, so its
    // column takes 12 bytes. A type outside the table has no known size, and nothing behind it
    // could be located.
    const auto type = static_cast<size_t>(element.type);
    if (type >= std::size(words_by_type)) throw MalformedData("unknown type of vertex element");
    Column& column = columns.emplace_back(Column{{}, words_by_type[type] * word_size});
    // An element is known only if type, method, usage and usage index all match.
    for (const auto& [known, attribute] : known_elements) {
      if (known == element) column.attribute = attribute;
    }
  }
  return columns;
}

/// The format's texture coordinates come after those that the mesh has already.
std::vector<Column> read_format(ByteReader& reader, bool has_coordinates) {
  constexpr std::pair<uint32_t, Column> flags[] = {{0x10, {Attribute::Normal, 3 * word_size}},
                                                   {0x20, {{}, word_size}},  // The size of a point.
                                                   {0x40, {Attribute::Diffuse, word_size}},
                                                   {0x80, {Attribute::Specular, word_size}}};
  constexpr Attribute coordinate_sets[] = {Attribute::TexCoord0, Attribute::TexCoord1};
  constexpr uint32_t set_count_shift = 8, set_count_mask = 0xF;

  // The columns are in the order in which the values lie in a vertex. A format of 0x250 has a
  // normal, a diffuse colour and two sets of coordinates.
  const auto format = reader.read<uint32_t>();
  std::vector<Column> columns;
  for (const auto& [flag, column] : flags) {
    if (format & flag) columns.push_back(column);
  }
  for (size_t i = 0; i < (format >> set_count_shift & set_count_mask); ++i) {
    Column& column = columns.emplace_back(Column{{}, size_of(Attribute::TexCoord0)});
    // When the mesh has coordinates already, set 0 goes to TexCoord1 and later ones are passed
    // over.
    if (const size_t set = i + has_coordinates; set < std::size(coordinate_sets))
      column.attribute = coordinate_sets[set];
  }
  return columns;
}

void unpack(ByteReader& reader, std::span<const Column> columns, Mesh& mesh) {
  // All attributes are added first, so that the layout is settled before values are written by it.
  for (const Column& column : columns) {
    if (column.attribute) mesh.add(*column.attribute);
  }
  ByteReader packed(reader.read_bytes(reader.read<uint32_t>() * word_size));
  for (size_t vertex = 0; vertex < mesh.vertex_count(); ++vertex) {
    for (const auto& [attribute, size] : columns) {
      const platform::ByteView value = packed.read_bytes(size);
      if (!attribute) continue;
      std::memcpy(&Elements<uint8_t>(mesh.edit_vertices(), mesh.layout(), *attribute)[vertex], value.data(), size);
    }
  }
}

}  // namespace

void read_extra_attributes(const xfile::Object& mesh_object, Mesh& mesh) {
  for (const auto& child : mesh_object.children) {
    ByteReader reader(child->data);
    if (child->is("DeclData")) {
      unpack(reader, read_declaration(reader), mesh);
    } else if (child->is("FVFData")) {
      // The layout is asked for each block, so coordinates that an earlier block added count as
      // well.
      unpack(reader, read_format(reader, mesh.layout().has(Attribute::TexCoord0)), mesh);
    }
  }
}

}  // namespace mesh
