#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/gfx/state.h"
#include "platform/gfx/vertex_layout.h"

namespace gfx::gl {

enum class FogSource : uint8_t { None, Vertex, Range, Pixel, SpecularAlpha };
enum class LightKind : uint8_t { None, Point, Spot, Directional };

/// The part of a draw's state that shapes its shaders, with all that makes no difference left at its default, so that
/// draws which can share a program do.
struct ShaderKey {
  struct Stage {
    Combiner color;
    Combiner alpha;
    bool into_temp = false;
    bool textured = false;
    bool transform = false;
    uint8_t coordinates = 0;

    bool operator==(const Stage&) const = default;
  };

  /// `unit_w`: every vertex of the draw is on the screen with a 1 / w of 1 (or 0, which counts as 1), inside the
  /// viewport and at a depth from 0 to 1.
  static ShaderKey of(const State& state, const VertexLayout& layout, bool unit_w);

  bool has(Attribute attribute) const { return attributes[static_cast<size_t>(attribute)]; }
  bool on_screen() const { return has(Attribute::ScreenPosition); }

  std::array<bool, attribute_count> attributes{};
  bool flat = false;
  /// Values run straight across the screen: where w is 1 at every vertex, the division that corrects them for depth in
  /// every pixel would only divide by 1.
  bool linear = false;
  bool clipped = false;
  bool lit = false;
  std::array<LightKind, light_count> lights{};  ///< The shining ones, without gaps.
  bool specular = false;
  FogSource fog = FogSource::None;
  FogMode fog_mode = FogMode::None;
  Compare alpha_test = Compare::Always;
  bool greyscale = false;
  std::array<Stage, stage_count> stages{};

  bool operator==(const ShaderKey&) const = default;

  struct Hash {
    size_t operator()(const ShaderKey& key) const;
  };
};

/// `None` for a light that is off or of no known type.
LightKind kind_of(const LightSlot& slot);

}  // namespace gfx::gl
