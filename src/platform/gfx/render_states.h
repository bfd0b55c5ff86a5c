#pragma once

#include <cstdint>

#include "platform/math/rect.h"

/// The states that decide which pixels are drawn and how they join the picture. The enumerations have the numbers that
/// data files use for them.
namespace gfx {

enum class Compare : uint8_t { Never = 1, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };

/// Which triangles are dropped, by the order of their corners on the screen.
enum class Cull : uint8_t { None = 1, Clockwise, CounterClockwise };

/// A flat triangle has the colours of its first vertex.
enum class Shading : uint8_t { Flat = 1, Gouraud };

struct Viewport {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  float min_z = 0;
  float max_z = 1;

  static constexpr Viewport over(const math::Rect& area) { return {area.left, area.top, area.width(), area.height()}; }
  constexpr math::Rect rect() const { return math::Rect::at({x, y}, {width, height}); }

  bool operator==(const Viewport&) const = default;
};

struct Scissor {
  bool enabled = false;
  math::Rect rect;

  bool operator==(const Scissor&) const = default;
};

struct Depth {
  bool test = true;  ///< Without the test nothing is written either.
  bool write = true;
  Compare compare = Compare::LessEqual;
  float bias = 0;        ///< Added to the depth, which runs from 0 to 1.
  float slope_bias = 0;  ///< Times the triangle's change of depth per pixel.

  bool operator==(const Depth&) const = default;
};

enum class StencilOp : uint8_t {
  Keep = 1,
  Zero,
  Replace,
  IncrementSaturate,
  DecrementSaturate,
  Invert,
  Increment,
  Decrement
};

/// A pixel passes when `reference compare stored` holds. A depth buffer without stencil bits passes all.
struct Stencil {
  bool enabled = false;
  Compare compare = Compare::Always;
  StencilOp fail = StencilOp::Keep;
  StencilOp depth_fail = StencilOp::Keep;
  StencilOp pass = StencilOp::Keep;
  uint32_t reference = 0;
  uint32_t read_mask = 0xFFFFFFFF;
  uint32_t write_mask = 0xFFFFFFFF;

  bool operator==(const Stencil&) const = default;
};

/// A pixel that fails `alpha compare reference` touches neither colour, depth nor stencil.
struct AlphaTest {
  bool enabled = false;
  Compare compare = Compare::Always;
  uint32_t reference = 0;  ///< Alpha runs from 0 to 255, so 256 lies above every pixel.

  bool operator==(const AlphaTest&) const = default;
};

enum class BlendFactor : uint8_t {
  Zero = 1,
  One,
  SrcColor,
  InvSrcColor,
  SrcAlpha,
  InvSrcAlpha,
  DestAlpha,
  InvDestAlpha,
  DestColor,
  InvDestColor,
  SrcAlphaSaturate
};

enum class BlendOp : uint8_t { Add = 1, Subtract, ReverseSubtract, Min, Max };

struct BlendFunction {
  BlendFactor src = BlendFactor::One;
  BlendFactor dest = BlendFactor::Zero;
  BlendOp op = BlendOp::Add;

  bool operator==(const BlendFunction&) const = default;
};

inline constexpr BlendFunction alpha_blending{BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha};
inline constexpr BlendFunction additive_blending{BlendFactor::SrcAlpha, BlendFactor::One};

struct Blend {
  bool enabled = false;
  BlendFunction color;  ///< Serves for alpha too, unless `separate_alpha` is set.
  bool separate_alpha = false;
  BlendFunction alpha;

  bool operator==(const Blend&) const = default;
};

/// The channels that a draw may change.
struct ColorMask {
  bool red = true;
  bool green = true;
  bool blue = true;
  bool alpha = true;

  static constexpr ColorMask none() { return {false, false, false, false}; }

  bool operator==(const ColorMask&) const = default;
};

enum class FogMode : uint8_t { None = 0, Exp, Exp2, Linear };

/// The table mode fogs each pixel. Without one, the vertex mode fogs each vertex of the scene. Screen vertices, and all
/// vertices when neither mode is set, bring their own fog in the specular alpha: 255 is clear.
struct Fog {
  bool enabled = false;
  FogMode vertex_mode = FogMode::None;
  FogMode table_mode = FogMode::None;
  bool range = false;  ///< The vertex mode takes the distance from the eye in place of the depth.
  uint32_t color = 0;
  float start = 0;
  float end = 1;
  float density = 1;

  bool operator==(const Fog&) const = default;
};

}  // namespace gfx
