#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

#include "platform/gfx/vertex_layout.h"
#include "platform/math/vector.h"

namespace mesh {

using gfx::Attribute;

/// The type of an attribute's values: a vector, or a packed colour.
template <Attribute A>
using ElementType =
    std::conditional_t<size_of(A) == sizeof(uint32_t), uint32_t,
                       std::conditional_t<size_of(A) == sizeof(math::Vector2), math::Vector2, math::Vector3>>;

/// One attribute of every vertex of a buffer, like a span with gaps. It is empty when the vertices lack the attribute.
template <class T>
class Elements {
 public:
  using Byte = std::conditional_t<std::is_const_v<T>, const uint8_t, uint8_t>;

  Elements(std::span<Byte> vertices, const gfx::VertexLayout& layout, Attribute attribute) : stride_(layout.stride()) {
    if (!layout.has(attribute) || vertices.empty()) return;
    first_ = vertices.data() + *layout.offset_of(attribute);
    size_ = vertices.size() / stride_;
  }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](size_t vertex) const { return *reinterpret_cast<T*>(first_ + vertex * stride_); }

  void fill(const T& value) const {
    for (size_t vertex = 0; vertex < size_; ++vertex) (*this)[vertex] = value;
  }

 private:
  Byte* first_ = nullptr;
  size_t stride_;
  size_t size_ = 0;
};

}  // namespace mesh
