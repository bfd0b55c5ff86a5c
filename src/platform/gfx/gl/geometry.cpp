/*
 * Draws geometry in two ways. `add` gathers small pieces into one indexed list that `flush`
 * streams to OpenGL in a single call; `draw` sends a caller's buffers from copies kept in OpenGL's
 * own buffers, after a `flush` that keeps the order of drawing. Both go through `bind_vertices`
 * and `bind_indices`, which skip what is already bound and so rely on no other code changing the
 * vertex array's state.
 */
#include "platform/gfx/gl/geometry.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace gfx::gl {
namespace {

constexpr size_t stream_size = 1 << 20;
// In bytes, 131072. `add` tests it before it appends, so a batch can end up larger.
constexpr size_t full_batch_size = stream_size / 8;

platform::ByteView bytes_of(std::span<const uint32_t> indices) {
  return {reinterpret_cast<const uint8_t*>(indices.data()), indices.size_bytes()};
}

const void* buffer_offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

GLenum mode_of(Primitive primitive) {
  switch (primitive) {
    case Primitive::Points: return GL_POINTS;
    case Primitive::Lines: return GL_LINES;
    case Primitive::LineStrip: return GL_LINE_STRIP;
    case Primitive::TriangleStrip: return GL_TRIANGLE_STRIP;
    case Primitive::TriangleFan: return GL_TRIANGLE_FAN;
    default: return GL_TRIANGLES;
  }
}

/// Only lists can be joined.
Primitive list_of(Primitive primitive) {
  if (primitive == Primitive::Points) return primitive;
  return primitive == Primitive::Lines || primitive == Primitive::LineStrip ? Primitive::Lines : Primitive::Triangles;
}

/// Calls `corners` for each primitive that `count` vertices make, keeping its winding and its first vertex.
void for_each_primitive(Primitive primitive, uint32_t count, auto corners) {
  // Vertices left over at the end, too few for another primitive, are dropped.
  switch (primitive) {
    case Primitive::Points:
      for (uint32_t i = 0; i < count; ++i) corners(i);
      break;
    case Primitive::Lines:
      for (uint32_t i = 0; i + 1 < count; i += 2) corners(i, i + 1);
      break;
    case Primitive::LineStrip:
      for (uint32_t i = 0; i + 1 < count; ++i) corners(i, i + 1);
      break;
    case Primitive::Triangles:
      for (uint32_t i = 0; i + 2 < count; i += 3) corners(i, i + 1, i + 2);
      break;
    case Primitive::TriangleStrip:
      // Odd triangles swap their last two corners, which undoes the strip's alternating winding:
      // four vertices give 0 1 2 and 1 3 2.
      for (uint32_t i = 0; i + 2 < count; ++i) corners(i, i + 1 + i % 2, i + 2 - i % 2);
      break;
    case Primitive::TriangleFan:
      // The hub goes last, so that the first corner is the one that OpenGL takes flat colours from
      // in a fan under the first-vertex convention.
      for (uint32_t i = 1; i + 1 < count; ++i) corners(i, i + 1, 0u);
      break;
  }
}

void point_at(Attribute attribute, const VertexLayout& layout) {
  const auto location = static_cast<GLuint>(attribute);
  const auto offset = layout.offset_of(attribute);
  if (!offset) return glDisableVertexAttribArray(location);

  glEnableVertexAttribArray(location);
  const bool color = attribute == Attribute::Diffuse || attribute == Attribute::Specular;
  // `GL_BGRA` as the size reads a colour's bytes as blue, green, red, alpha, and OpenGL allows it
  // only with normalized values. The call records the buffer bound to `GL_ARRAY_BUFFER`, so that
  // must be bound first.
  glVertexAttribPointer(location, color ? GL_BGRA : size_of(attribute) / sizeof(float),
                        color ? GL_UNSIGNED_BYTE : GL_FLOAT, color, layout.stride(), buffer_offset(*offset));
}

}  // namespace

size_t StreamBuffer::append(platform::ByteView bytes, size_t element_size) {
  // Uploads use this target because it leaves alone the bindings that draws use and `bind_indices`
  // remembers.
  glBindBuffer(GL_COPY_WRITE_BUFFER, name());
  // Rounds up to a whole element, since strides differ between batches: with 100 bytes used and a
  // stride of 24, the next element is 5, at byte 120.
  size_t first = (used_ + element_size - 1) / element_size;
  if (first * element_size + bytes.size() > capacity_) {
    capacity_ = std::max(stream_size, bytes.size());
    // Gives the buffer new storage, while draws already sent keep the old. This is what allows the
    // unsynchronized mapping below, as no range is written twice in the same storage.
    glBufferData(GL_COPY_WRITE_BUFFER, capacity_, nullptr, GL_STREAM_DRAW);
    first = 0;
  }
  constexpr GLbitfield access = GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT;
  if (void* mapped = glMapBufferRange(GL_COPY_WRITE_BUFFER, first * element_size, bytes.size(), access)) {
    std::memcpy(mapped, bytes.data(), bytes.size());
    glUnmapBuffer(GL_COPY_WRITE_BUFFER);
  }
  used_ = first * element_size + bytes.size();
  return first;
}

Geometry::Geometry(std::shared_ptr<Bin> bin, Statistics& statistics)
    : bin_(std::move(bin)),
      statistics_(statistics),
      vertex_array_(bin_, Kind::VertexArray),
      vertex_stream_(bin_),
      index_stream_(bin_) {
  glBindVertexArray(vertex_array_.name());
  glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
}

void Geometry::add(Primitive primitive, VertexView vertices, std::optional<std::span<const uint16_t>> indices) {
  const bool joins = list_of(primitive) == batch_primitive_ && vertices.layout == batch_layout_;
  // The old batch must go out before the lines below change the primitive and layout that `flush`
  // reads.
  if (!joins || batch_vertices_.size() > full_batch_size) flush();
  batch_primitive_ = list_of(primitive);
  batch_layout_ = vertices.layout;

  const size_t stride = batch_layout_.stride();
  const uint32_t base = batch_vertices_.size() / stride;
  batch_vertices_.insert(batch_vertices_.end(), vertices.bytes.begin(),
                         vertices.bytes.begin() + vertices.size() * stride);
  // Positions become indices into the whole batch: a strip of four vertices added after four
  // others gives 4 5 6 and 5 7 6.
  for_each_primitive(primitive, indices ? indices->size() : vertices.size(), [&](auto... corner) {
    (batch_indices_.push_back(base + (indices ? (*indices)[corner] : corner)), ...);
  });
}

void Geometry::flush() {
  if (!batch_indices_.empty()) {
    const size_t base = vertex_stream_.append(batch_vertices_, batch_layout_.stride());
    const size_t first = index_stream_.append(bytes_of(batch_indices_), sizeof(uint32_t));
    bind_vertices(vertex_stream_.name(), batch_layout_);
    bind_indices(index_stream_.name());
    glDrawRangeElementsBaseVertex(mode_of(batch_primitive_), 0, batch_vertices_.size() / batch_layout_.stride() - 1,
                                  batch_indices_.size(), GL_UNSIGNED_INT, buffer_offset(first * sizeof(uint32_t)),
                                  base);
    ++statistics_.batches;
  }
  batch_vertices_.clear();
  batch_indices_.clear();
}

bool Geometry::draw(Primitive primitive, const VertexBuffer& vertices, const IndexBuffer* indices, Range range) {
  flush();
  if (range.count == 0) return true;
  refresh(vertices.mirror_, vertices.bytes());
  bind_vertices(vertices.mirror_.object.name(), vertices.layout());

  if (indices) {
    // The highest index is searched for only after an upload, and over the whole buffer, so `draw`
    // can refuse even when the range itself stays within the vertices.
    if (refresh(indices->mirror_, bytes_of(indices->indices())))
      indices->highest_ = std::ranges::max(indices->indices());
    if (indices->highest_ >= vertices.size()) return false;
    bind_indices(indices->mirror_.object.name());
    glDrawRangeElements(mode_of(primitive), 0, indices->highest_, range.count, GL_UNSIGNED_INT,
                        buffer_offset(range.first * sizeof(uint32_t)));
  } else {
    glDrawArrays(mode_of(primitive), range.first, range.count);
  }
  ++statistics_.batches;
  return true;
}

// Uploads when the copy is out of date or belongs to another bin, and tells whether it did. Code
// that changes a buffer's contents must clear `current`, or the old data is drawn.
bool Geometry::refresh(BufferMirror& mirror, platform::ByteView bytes) {
  const bool resident = mirror.object.belongs_to(bin_);
  if (resident && mirror.current) return false;
  if (!resident) mirror.object = Object(bin_, Kind::Buffer);
  glBindBuffer(GL_COPY_WRITE_BUFFER, mirror.object.name());
  glBufferData(GL_COPY_WRITE_BUFFER, bytes.size(), bytes.data(), resident ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
  mirror.current = true;
  return true;
}

void Geometry::bind_vertices(uint32_t buffer, const VertexLayout& layout) {
  if (buffer == vertex_buffer_ && layout == bound_layout_) return;
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  for (size_t i = 0; i < attribute_count; ++i) {
    const auto attribute = static_cast<Attribute>(i);
    // Attributes of the old layout are visited too, because those that the new one lacks must be
    // disabled.
    if (layout.has(attribute) || bound_layout_.has(attribute)) point_at(attribute, layout);
  }
  vertex_buffer_ = buffer;
  bound_layout_ = layout;
}

void Geometry::bind_indices(uint32_t buffer) {
  if (std::exchange(index_buffer_, buffer) != buffer) glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
}

}  // namespace gfx::gl
