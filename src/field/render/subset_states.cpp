/*
 * Turns the settings of a field material into device state and draws its part once or twice.
 * DrawSubsetStates sets depth, blending and culling around draws that all go through
 * DrawSubsetMesh, and its depth and blend factor changes last only for the call. The scroll and
 * sampler setters instead write state that stays for later draws. The remaining functions edit a
 * part's vertices or pick an animation frame from the time.
 */
#include <cmath>
#include <numbers>

#include "device/graphics/application.h"
#include "field/render/material_drawing.h"
#include "field/render/subset_drawing.h"
#include "platform/gfx/scoped.h"
#include "platform/math/convert.h"

using platform::Result;

namespace {

/// The second layer of a scroll is turned by a hundredth of a turn against the first.
constexpr float layer_turn = 0.0628319f;
constexpr math::Vector3 animated_layer_scale{0.98f, 0.98f, 1};
constexpr math::Vector3 still_layer_scale{0.6f, 0.5f, 1};

// Keeps the sign, so -2.25 gives -0.25. The whole part goes while the value is still a double,
// which saves the fraction's precision at large times.
float Fraction(double value) { return static_cast<float>(value - std::trunc(value)); }

gfx::Cull Swapped(gfx::Cull cull) {
  if (cull == gfx::Cull::Clockwise) return gfx::Cull::CounterClockwise;
  if (cull == gfx::Cull::CounterClockwise) return gfx::Cull::Clockwise;
  return cull;
}

bool DrawsBothSides(int32_t blend) { return blend >= blend_code::alpha0 && blend <= blend_code::alpha3; }

}  // namespace

void DrawSubsetMesh(const D3DMesh& container, const SModelSubset& subset) {
  if (gfx::Device* device = D3D_Device()) container.mesh.draw_subset(*device, static_cast<uint32_t>(subset.subset));
}

void DrawSubsetStates(const D3DMesh& container, const SModelSubset& subset, bool reflection_pass, bool mirrored) {
  const SCommonMaterialExtend& extend = *subset.extend;
  gfx::State& state = D3D_State();
  // A mirrored part and a reflection pass each flip the winding, so the two together cancel out.
  const bool swap = mirrored ? !reflection_pass : reflection_pass;
  const gfx::Cull front = swap ? gfx::Cull::Clockwise : gfx::Cull::CounterClockwise;
  const gfx::Cull back = swap ? gfx::Cull::CounterClockwise : gfx::Cull::Clockwise;
  const auto draw = [&] { DrawSubsetMesh(container, subset); };
  // The far side goes first, so that the near side blends over it.
  const auto draw_back_then_front = [&] {
    state.cull = back;
    draw();
    state.cull = front;
    draw();
  };

  const gfx::Scoped depth(state.depth);
  const gfx::Scoped blend(state.blend.color);
  if (extend.zEnable != unset_device_state) state.depth.test = extend.zEnable != 0;
  if (extend.zWrite != unset_device_state) {
    state.depth.write = extend.zWrite != 0;
    // Zero and One keep the target's colour, while the line above has already turned depth writing
    // on.
    if (extend.zWrite == depth_only_write) state.blend.color = {gfx::BlendFactor::Zero, gfx::BlendFactor::One};
  }
  if (extend.cullMode != unset_device_state) {
    const gfx::Scoped cull(state.cull);
    if (extend.cullMode == cull_back_then_front) {
      draw_back_then_front();
    } else if (extend.cullMode == cull_front_then_back) {
      state.cull = front;
      draw();
      state.cull = back;
      draw();
    } else {
      const auto cull = static_cast<gfx::Cull>(extend.cullMode);
      // An explicit mode is swapped for mirrored parts only; the reflection pass does not affect
      // it.
      state.cull = mirrored ? Swapped(cull) : cull;
      draw();
    }
    return;
  }
  if (DrawsBothSides(subset.blend)) {
    draw_back_then_front();
  } else if (subset.blend == blend_code::copya && extend.zWrite != depth_only_write) {
    {
      // The first draw lays down depth alone, so that the second, with the blend factors back, is
      // tested against the part's own nearest surfaces. A part that writes only depth anyway needs
      // no second draw.
      const gfx::Scoped depth_only(state.blend.color, {gfx::BlendFactor::Zero, gfx::BlendFactor::One});
      draw();
    }
    draw();
  } else {
    draw();
  }
}

Result SetSubsetNormals(D3DMesh& container, std::span<const uint32_t> vertices, math::Vector3 normal) {
  const auto normals = container.mesh.edit<gfx::Attribute::Normal>();
  if (normals.empty()) return Result::InvalidCall;
  for (const uint32_t vertex : vertices)
    if (vertex < normals.size()) normals[vertex] = normal;
  return Result::Ok;
}

Result SetSubsetAlpha(D3DMesh& container, std::span<const uint32_t> vertices, float alpha) {
  const auto colours = container.WorkingMesh().edit<gfx::Attribute::Diffuse>();
  if (colours.empty()) return Result::InvalidCall;
  // An alpha of 0.5 gives 127, or 0x7F in the top byte. Alpha must lie within 0 to 1, since the
  // shift drops higher bits and 1.5 would end up as 0x7E.
  const uint32_t top = static_cast<uint32_t>(math::truncate<int32_t>(alpha * 255.0f)) << 24;
  for (const uint32_t vertex : vertices)
    if (vertex < colours.size()) colours[vertex] = (colours[vertex] & 0x00FFFFFF) | top;
  return Result::Ok;
}

math::Vector2 ScrollOffset(const SCommonMaterialExtend& scroll, double time) {
  const double period = scroll.scrollPeriod;
  // Without a period the offset grows with time; with one it swings. For a scrollU of 0.3 and a
  // period of 4, times 0, 1 and 2 give 0.3, 0 and -0.3.
  const double swing = period == 0 ? time : std::cos(2 * std::numbers::pi * std::fmod(time, period) / period);
  return {Fraction(scroll.scrollU * swing), Fraction(scroll.scrollV * swing)};
}

math::Matrix MakeScrollMatrix(int stage, math::Vector2 offset, bool animated) {
  math::Matrix matrix;
  if (stage > 0)
    matrix = math::Matrix::scaling(animated ? animated_layer_scale : still_layer_scale) *
             math::Matrix::rotation_z(layer_turn);
  // Two-dimensional texture coordinates take their shift from the third row. Written after the
  // scaling and the turn, the offset is affected by neither.
  matrix.m[2][0] = offset.x;
  matrix.m[2][1] = offset.y;
  return matrix;
}

void SetTextureScroll(int stage, const SCommonMaterialExtend& scroll, double time, bool animated) {
  gfx::State& state = D3D_State();
  state.texture_transforms[stage] = MakeScrollMatrix(stage, ScrollOffset(scroll, time), animated);
  state.stages[stage].transform = true;
}

void SetSamplerFilters(int first, int last, gfx::Filter minification, gfx::Filter magnification, uint32_t anisotropy) {
  gfx::State& state = D3D_State();
  for (int sampler = first; sampler <= last; ++sampler) {
    state.samplers[sampler].min_filter = minification;
    state.samplers[sampler].mag_filter = magnification;
    state.samplers[sampler].max_anisotropy = anisotropy;
  }
}

size_t AnimeFrameAt(size_t frames, double time, float period) {
  if (frames == 0 || period == 0) return 0;
  // `period` is the time of one whole run: 8 frames, a time of 2.5 and a period of 2 give 10,
  // which wraps to frame 2.
  const double frame = std::floor(static_cast<double>(frames) * time / period);
  return static_cast<size_t>(static_cast<uint64_t>(math::truncate<int64_t>(frame)) % frames);
}
