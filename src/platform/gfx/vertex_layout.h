#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ranges>
#include <type_traits>

#include "platform/data/bytes.h"

namespace gfx {

/// What a vertex can hold. Each has one type.
enum class Attribute : uint8_t {
  Position,        ///< 3 floats in model space.
  ScreenPosition,  ///< 4 floats: x and y in pixels of the target, the depth, and 1 / w. Neither transformed nor lit.
  Normal,          ///< 3 floats
  Diffuse,         ///< ARGB; white when absent.
  Specular,        ///< ARGB
  TexCoord0,       ///< 2 floats
  TexCoord1,       ///< 2 floats
  Tangent,         ///< 3 floats; for effects.
  Binormal,        ///< 3 floats; for effects.
};
inline constexpr size_t attribute_count = 9;

constexpr size_t size_of(Attribute attribute) {
  constexpr std::array<uint8_t, attribute_count> sizes{12, 16, 12, 4, 4, 8, 8, 12, 12};
  return sizes[static_cast<size_t>(attribute)];
}

/// Which attributes a vertex has and where. They lie in the order given, without gaps.
///
///   constexpr auto layout = gfx::VertexLayout::of(Attribute::Position, Attribute::Normal);
///   const auto coloured = layout.with(Attribute::Diffuse);
class VertexLayout {
 public:
  static constexpr VertexLayout of(std::same_as<Attribute> auto... attributes) {
    VertexLayout layout;
    ((layout = layout.with(attributes)), ...);
    return layout;
  }

  /// With the attribute at the end, unless it is there already.
  constexpr VertexLayout with(Attribute attribute) const {
    if (has(attribute)) return *this;
    VertexLayout longer = *this;
    longer.stride_ = static_cast<uint8_t>(stride_ + size_of(attribute));
    longer.ends_[static_cast<size_t>(attribute)] = longer.stride_;
    return longer;
  }

  constexpr bool has(Attribute attribute) const { return end_of(attribute) != 0; }
  constexpr std::optional<size_t> offset_of(Attribute attribute) const {
    return has(attribute) ? std::optional(end_of(attribute) - size_of(attribute)) : std::nullopt;
  }
  constexpr size_t stride() const { return stride_; }

  bool operator==(const VertexLayout&) const = default;

 private:
  constexpr size_t end_of(Attribute attribute) const { return ends_[static_cast<size_t>(attribute)]; }

  std::array<uint8_t, attribute_count> ends_{};
  uint8_t stride_ = 0;
};

/// A record that describes itself in a static member `layout`, like those of vertices.h.
template <class V>
concept Vertex = std::is_trivially_copyable_v<V> && V::layout.stride() == sizeof(V);

/// Vertices in the caller's memory. An array, vector or span of any `Vertex` converts to it.
struct VertexView {
  VertexLayout layout;
  platform::ByteView bytes;

  VertexView(const VertexLayout& layout, platform::ByteView bytes) : layout(layout), bytes(bytes) {}

  template <std::ranges::contiguous_range Range, Vertex V = std::ranges::range_value_t<Range>>
  VertexView(const Range& vertices)
      : layout(V::layout),
        bytes(reinterpret_cast<const uint8_t*>(std::ranges::data(vertices)), std::ranges::size(vertices) * sizeof(V)) {}

  size_t size() const { return layout.stride() == 0 ? 0 : bytes.size() / layout.stride(); }
};

}  // namespace gfx
