#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/gfx/buffers.h"
#include "platform/mesh/elements.h"
#include "platform/result.h"

namespace gfx {
class Device;
}

namespace mesh {

/// The faces of one subset, which share a material, and the run of vertices that they use.
struct AttributeRange {
  uint32_t id = 0;
  uint32_t first_face = 0;
  uint32_t face_count = 0;
  uint32_t first_vertex = 0;
  uint32_t vertex_count = 0;

  bool operator==(const AttributeRange&) const = default;
};

/// A triangle, clockwise from the front, and the subset it belongs to.
struct Face {
  std::array<uint32_t, 3> corners{};
  uint32_t subset = 0;
};

/// Indexed triangles, grouped into subsets. It is a plain value in main memory: only drawing needs the device.
///
///     const auto positions = mesh.read<Attribute::Position>();
///     mesh.add(Attribute::Diffuse);
///     mesh.edit<Attribute::Diffuse>()[vertex] = colour;
class Mesh {
 public:
  Mesh() = default;
  /// Sorts the faces by subset, stably. The vertices keep their order. Every corner must name one of them.
  Mesh(gfx::VertexBuffer vertices, std::vector<Face> faces);

  const gfx::VertexLayout& layout() const { return vertices_.layout(); }
  size_t vertex_count() const { return vertices_.size(); }
  size_t face_count() const { return indices_.size() / 3; }

  const gfx::VertexBuffer& vertices() const { return vertices_; }
  /// Like the answer of `edit`, this may be written until the mesh is next drawn.
  std::span<uint8_t> edit_vertices() { return vertices_.edit(); }

  template <Attribute A>
  Elements<const ElementType<A>> read() const {
    return {vertices_.bytes(), layout(), A};
  }
  template <Attribute A>
  Elements<ElementType<A>> edit() {
    return {vertices_.edit(), layout(), A};
  }

  /// Three for each face.
  std::span<const uint32_t> indices() const { return indices_.indices(); }
  std::span<const uint32_t, 3> corners(size_t face) const { return indices().subspan(3 * face).first<3>(); }

  /// In the order of the ids; a subset without faces has no range.
  std::span<const AttributeRange> attribute_table() const { return attribute_table_; }
  /// An empty range for a subset without faces.
  AttributeRange subset(uint32_t id) const;

  /// The same mesh with other vertices. A new diffuse colour is white, and any other new attribute is zero.
  Mesh clone(const gfx::VertexLayout& new_layout) const;
  /// Gives the vertices an attribute as `clone` does, unless they have it.
  void add(Attribute attribute);

  /// Draws with the device's state as it is.
  platform::Result draw_subset(gfx::Device& device, uint32_t id) const;

 private:
  gfx::VertexBuffer vertices_;
  gfx::IndexBuffer indices_;
  std::vector<AttributeRange> attribute_table_;
};

}  // namespace mesh
