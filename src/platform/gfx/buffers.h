#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "platform/data/bytes.h"
#include "platform/gfx/gl/object.h"
#include "platform/gfx/vertex_layout.h"

/// Geometry that is drawn many times. A buffer lives in main memory and needs no device, so any thread may make, edit,
/// copy or destroy one while it is not being drawn. The first draw after an edit hands it to the device.
namespace gfx {

namespace gl {

class Geometry;

/// The device's copy of a buffer. A copied buffer gets one of its own.
struct BufferMirror {
  BufferMirror() = default;
  BufferMirror(const BufferMirror&) {}
  BufferMirror(BufferMirror&&) = default;
  BufferMirror& operator=(const BufferMirror&) { return *this = BufferMirror(); }
  BufferMirror& operator=(BufferMirror&&) = default;

  Object object;
  bool current = false;
};

}  // namespace gl

class VertexBuffer {
 public:
  VertexBuffer() = default;
  /// Filled with zeros.
  VertexBuffer(const VertexLayout& layout, size_t count) : layout_(layout), bytes_(layout.stride() * count) {}
  explicit VertexBuffer(VertexView vertices)
      : layout_(vertices.layout), bytes_(vertices.bytes.begin(), vertices.bytes.end()) {}

  const VertexLayout& layout() const { return layout_; }
  size_t size() const { return view().size(); }
  VertexView view() const { return {layout_, bytes_}; }
  platform::ByteView bytes() const { return bytes_; }

  /// The span may be written until the buffer is next drawn.
  std::span<uint8_t> edit() {
    mirror_.current = false;
    return bytes_;
  }

  template <Vertex V>
  std::span<V> edit_as() {
    assert(V::layout == layout_);
    return {reinterpret_cast<V*>(edit().data()), bytes_.size() / sizeof(V)};
  }

 private:
  friend class gl::Geometry;

  VertexLayout layout_;
  platform::Bytes bytes_;
  mutable gl::BufferMirror mirror_;
};

class IndexBuffer {
 public:
  IndexBuffer() = default;
  explicit IndexBuffer(std::vector<uint32_t> indices) : indices_(std::move(indices)) {}

  size_t size() const { return indices_.size(); }
  std::span<const uint32_t> indices() const { return indices_; }

  /// The span may be written until the buffer is next drawn.
  std::span<uint32_t> edit() {
    mirror_.current = false;
    return indices_;
  }

 private:
  friend class gl::Geometry;

  std::vector<uint32_t> indices_;
  mutable gl::BufferMirror mirror_;
  mutable uint32_t highest_ = 0;  ///< Known while the mirror is current.
};

}  // namespace gfx
