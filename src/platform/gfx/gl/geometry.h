#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/data/bytes.h"
#include "platform/gfx/buffers.h"
#include "platform/gfx/device.h"
#include "platform/gfx/gl/object.h"
#include "platform/gfx/primitive.h"

namespace gfx::gl {

/// A buffer that is filled from front to back and then exchanged, so that writing never waits for a draw.
class StreamBuffer {
 public:
  explicit StreamBuffer(const std::shared_ptr<Bin>& bin) : object_(bin, Kind::Buffer) {}

  uint32_t name() const { return object_.name(); }

  /// Returns where the bytes went, counted in elements.
  size_t append(platform::ByteView bytes, size_t element_size);

 private:
  Object object_;
  size_t capacity_ = 0;
  size_t used_ = 0;
};

/// Hands vertices to OpenGL. Those from the caller's memory are gathered into one batch, which is drawn with the state
/// that OpenGL has at `flush`: whoever changes that state or touches the target flushes first.
class Geometry {
 public:
  Geometry(std::shared_ptr<Bin> bin, Statistics& statistics);

  void add(Primitive primitive, VertexView vertices, std::optional<std::span<const uint16_t>> indices);
  void flush();

  /// False when an index points outside the vertices.
  bool draw(Primitive primitive, const VertexBuffer& vertices, const IndexBuffer* indices, Range range);

  /// For when objects were deleted, because their names are used again.
  void forget_bindings() { vertex_buffer_ = index_buffer_ = 0; }

 private:
  bool refresh(BufferMirror& mirror, platform::ByteView bytes);
  void bind_vertices(uint32_t buffer, const VertexLayout& layout);
  void bind_indices(uint32_t buffer);

  std::shared_ptr<Bin> bin_;
  Statistics& statistics_;
  Object vertex_array_;
  StreamBuffer vertex_stream_;
  StreamBuffer index_stream_;

  uint32_t vertex_buffer_ = 0;
  uint32_t index_buffer_ = 0;
  VertexLayout bound_layout_;

  Primitive batch_primitive_ = Primitive::Triangles;
  VertexLayout batch_layout_;
  platform::Bytes batch_vertices_;
  std::vector<uint32_t> batch_indices_;
};

}  // namespace gfx::gl
