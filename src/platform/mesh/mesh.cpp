/*
 * Builds the index buffer and the table of subsets from loose faces, and rebuilds the vertices
 * when their layout changes. The constructor sorts the faces before anything else; the table and
 * the indices both follow that order, so a table entry's face numbers lead straight to its
 * indices. A new layout keeps the number and order of the vertices, so the indices and the table
 * stay valid.
 */
#include "platform/mesh/mesh.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/gfx/device.h"
#include "platform/image/argb.h"

namespace mesh {
namespace {

std::vector<AttributeRange> make_attribute_table(std::span<const Face> sorted_faces) {
  std::vector<AttributeRange> table;
  for (uint32_t index = 0; const Face& face : sorted_faces) {
    const auto [lowest, highest] = std::ranges::minmax(face.corners);
    if (table.empty() || table.back().id != face.subset) table.push_back({face.subset, index, 0, lowest, 0});
    AttributeRange& range = table.back();
    // The end is worked out before `first_vertex` moves, since the count is relative to it.
    // Corners 4, 5, 6 give first 4 and count 3; a next face 2, 5, 4 keeps the end at 7 and gives
    // first 2 and count 5.
    const uint32_t end_vertex = std::max(range.first_vertex + range.vertex_count, highest + 1);
    range.first_vertex = std::min(range.first_vertex, lowest);
    range.vertex_count = end_vertex - range.first_vertex;
    range.face_count = ++index - range.first_face;
  }
  return table;
}

gfx::VertexBuffer convert(const gfx::VertexBuffer& from, const gfx::VertexLayout& layout) {
  gfx::VertexBuffer to(layout, from.size());
  // White goes in first, so that the loop can overwrite it with the colours of a source that has
  // them.
  Elements<uint32_t>(to.edit(), layout, Attribute::Diffuse).fill(argb::white);
  for (size_t index = 0; index < gfx::attribute_count; ++index) {
    const auto attribute = static_cast<Attribute>(index);
    const Elements<const uint8_t> source(from.bytes(), from.layout(), attribute);
    const Elements<uint8_t> target(to.edit(), layout, attribute);
    for (size_t vertex = 0; vertex < std::min(source.size(), target.size()); ++vertex) {
      std::memcpy(&target[vertex], &source[vertex], size_of(attribute));
    }
  }
  return to;
}

}  // namespace

Mesh::Mesh(gfx::VertexBuffer vertices, std::vector<Face> faces) : vertices_(std::move(vertices)) {
  std::ranges::stable_sort(faces, {}, &Face::subset);
  attribute_table_ = make_attribute_table(faces);

  std::vector<uint32_t> indices;
  indices.reserve(3 * faces.size());
  for (const Face& face : faces) indices.insert(indices.end(), face.corners.begin(), face.corners.end());
  indices_ = gfx::IndexBuffer(std::move(indices));
}

AttributeRange Mesh::subset(uint32_t id) const {
  // The binary search relies on the table ascending by id, which it does because it was made from
  // sorted faces.
  const auto found = std::ranges::lower_bound(attribute_table_, id, {}, &AttributeRange::id);
  return found != attribute_table_.end() && found->id == id ? *found : AttributeRange{id};
}

Mesh Mesh::clone(const gfx::VertexLayout& new_layout) const {
  Mesh copy = *this;
  copy.vertices_ = convert(vertices_, new_layout);
  return copy;
}

void Mesh::add(Attribute attribute) {
  if (!layout().has(attribute)) vertices_ = convert(vertices_, layout().with(attribute));
}

platform::Result Mesh::draw_subset(gfx::Device& device, uint32_t id) const {
  const AttributeRange range = subset(id);
  // Faces 2 to 5 are drawn as 12 indices from index 6 on. A subset without faces succeeds without
  // reaching the device.
  if (range.face_count == 0) return platform::Result::Ok;
  return device.draw(gfx::Primitive::Triangles, vertices_, indices_,
                     gfx::Range{size_t{3} * range.first_face, size_t{3} * range.face_count});
}

}  // namespace mesh
