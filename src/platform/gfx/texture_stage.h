#pragma once

#include <cstdint>

/// A pixel's colour is worked out by a chain of stages, each of which may read one texture. The chain ends before the
/// first stage whose colour operation is `Disable`.
///
/// The textures lie on samplers. A pixel shader may read samplers 0 to 15, the first `stage_count` of which are the
/// stages' own; a vertex shader reads four samplers of its own.
namespace gfx {

inline constexpr int stage_count = 5;
inline constexpr int sampler_count = 16;
inline constexpr int vertex_sampler_count = 4;
/// How Direct3D numbers the vertex shader's first sampler (D3DVERTEXTEXTURESAMPLER0): after the pixel shader's 0 to 15
/// and the displacement map's 256.
inline constexpr uint32_t first_vertex_sampler = 257;

/// The place of the sampler that Direct3D numbers so among all of the device's, the pixel shader's first and then the
/// vertex shader's; -1 for a number that names none of them.
constexpr int sampler_index(uint32_t number) {
  if (number < sampler_count) return static_cast<int>(number);
  const uint32_t vertex = number - first_vertex_sampler;
  return number >= first_vertex_sampler && vertex < vertex_sampler_count ? sampler_count + static_cast<int>(vertex)
                                                                         : -1;
}

/// Each result is limited to the range 0 to 1.
enum class StageOp : uint8_t {
  Disable = 1,  ///< As an alpha operation: the current alpha stays.
  SelectArg1 = 2,
  SelectArg2 = 3,
  Modulate = 4,
  Modulate2x = 5,
  Modulate4x = 6,
  Add = 7,
  BlendCurrentAlpha = 16,  ///< arg1 * current alpha + arg2 * (1 - current alpha)
  DotProduct3 = 24,        ///< Of arg1 and arg2, each taken as -1 to 1; it fills all four channels.
  MultiplyAdd = 25,        ///< arg0 + arg1 * arg2
  Lerp = 26,               ///< arg1 * arg0 + arg2 * (1 - arg0)
};

enum class StageArg : uint8_t {
  Diffuse = 0,
  Current = 1,  ///< What the stage before left; at first the diffuse colour.
  Texture = 2,  ///< An operation that needs the texture of a stage without one hands on the current value.
  Factor = 3,   ///< The texture factor, which all stages share.
  Specular = 4,
  Temp = 5,
  Constant = 6,  ///< The stage's own constant.
};

struct Combiner {
  StageOp op = StageOp::Disable;
  StageArg arg1 = StageArg::Texture;
  StageArg arg2 = StageArg::Current;
  StageArg arg0 = StageArg::Current;

  bool operator==(const Combiner&) const = default;
};

struct Stage {
  Combiner color;
  Combiner alpha;
  StageArg result = StageArg::Current;  ///< `Current` or `Temp`.
  uint8_t coordinates = 0;              ///< Which texture coordinates of the vertex are used.
  bool transform = false;               ///< Whether they pass through the stage's matrix. Not for screen vertices.
  uint32_t constant = 0xFFFFFFFF;

  bool operator==(const Stage&) const = default;
};

enum class Filter : uint8_t { None = 0, Point, Linear, Anisotropic };
enum class Address : uint8_t { Wrap = 1, Mirror, Clamp, Border };

struct Sampler {
  Filter min_filter = Filter::Point;
  Filter mag_filter = Filter::Point;
  Filter mip_filter = Filter::None;
  Address address_u = Address::Wrap;
  Address address_v = Address::Wrap;
  uint32_t max_anisotropy = 1;
  uint32_t border_color = 0;

  constexpr void set_filter(Filter filter) { min_filter = mag_filter = filter; }
  constexpr void set_address(Address address) { address_u = address_v = address; }

  bool operator==(const Sampler&) const = default;
};

/// Takes the place of the stages: the texture of stage 0, faded towards its luminance, times the diffuse colour.
struct Greyscale {
  bool enabled = false;
  float strength = 1;

  bool operator==(const Greyscale&) const = default;
};

}  // namespace gfx
