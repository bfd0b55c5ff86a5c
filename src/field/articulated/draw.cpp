// The draw of an articulated model: its parts as screen quads, with their blends. A two-stage draw first lays the
// model's silhouette into the stencil, depth-tested against the field as one card, and then composites the parts
// back to front inside it.

#include <algorithm>
#include <array>
#include <cmath>
#include <ranges>

#include "base/log/log.h"
#include "device/graphics/application.h"
#include "device/graphics/drawing.h"
#include "field/articulated/articulated.h"
#include "platform/result.h"
#include "world/renderer/capture.h"

namespace articulated {
namespace {

// Corner numbers follow the part's vertices: 0 left-top, 1 right-top, 2 left-bottom, 3
// right-bottom. The two triangles share the edge from 1 to 2.
constexpr std::array<uint16_t, 6> four_vertex_indices{2, 0, 1, 1, 3, 2};
// Four triangles fan around the centre, vertex 4, so a deformed quad bends evenly instead of
// folding along one diagonal.
constexpr std::array<uint16_t, 12> five_vertex_indices{0, 1, 4, 1, 3, 4, 3, 2, 4, 2, 0, 4};
// Lies outside the values of Blend, so the cached blend differs from it when a draw passes from
// the silhouette to the blended parts, and the states are set anew.
constexpr int no_blend_states = -1;

// The silhouette goes front to back, so with the strict test a part at the same depth as one
// already laid down is rejected where they overlap.
gfx::Compare strict(gfx::Compare compare) {
  switch (compare) {
    case gfx::Compare::LessEqual: return gfx::Compare::Less;
    case gfx::Compare::GreaterEqual: return gfx::Compare::Greater;
    default: return compare;
  }
}

void set_blend_states(gfx::State& state, int blend) {
  using gfx::BlendFactor;
  using gfx::BlendOp;
  switch (static_cast<Blend>(blend)) {
    case Blend::NoStates: return;
    case Blend::Add:
      state.blend.separate_alpha = false;
      state.blend.color = {BlendFactor::SrcAlpha, BlendFactor::One, BlendOp::Add};
      return;
    case Blend::Subtract:
      state.blend.separate_alpha = true;
      // Reverse subtraction takes the source from the target: a target of 0.8 and a source of 0.6
      // at alpha 0.5 leave 0.8 - 0.3 = 0.5.
      state.blend.color = {BlendFactor::SrcAlpha, BlendFactor::One, BlendOp::ReverseSubtract};
      state.blend.alpha = {BlendFactor::Zero, BlendFactor::DestAlpha, BlendOp::ReverseSubtract};
      return;
    case Blend::Multiply:
      state.blend.separate_alpha = true;
      // The target is scaled by the source colour and the source alpha has no say in it, which is
      // why the multiply stage must first work the alpha into the colour.
      state.blend.color = {BlendFactor::Zero, BlendFactor::SrcColor, BlendOp::Add};
      state.blend.alpha = {BlendFactor::InvSrcAlpha, BlendFactor::One, BlendOp::Add};
      return;
    default:  // Mix, and a draw without the part's blend.
      state.blend.separate_alpha = false;
      state.blend.color = {BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha, BlendOp::Add};
      return;
  }
}

void disable_multiply_stage(gfx::State& state) {
  state.stages[1].color.op = gfx::StageOp::Disable;
  state.stages[1].alpha.op = gfx::StageOp::Disable;
}

/// A translucent texel tends to white, which multiplies nothing.
void enable_multiply_stage(gfx::State& state, gfx::StageArg result) {
  gfx::Stage& stage = state.stages[1];
  stage.result = result;
  // Mixes the colour with the white factor by the current alpha: a colour of 0.2 at alpha 0.5
  // becomes 0.2 * 0.5 + 1 * 0.5 = 0.6, and at alpha 0 it becomes 1, which leaves the target
  // unchanged.
  stage.color = {gfx::StageOp::BlendCurrentAlpha, gfx::StageArg::Current, gfx::StageArg::Factor};
  stage.alpha = {gfx::StageOp::SelectArg1, gfx::StageArg::Current};
  state.stages[2].color.op = gfx::StageOp::Disable;
  state.stages[2].alpha.op = gfx::StageOp::Disable;
  state.texture_factor = 0xFFFFFFFF;
}

gfx::Address address_of(project::wrap_mode_t mode) {
  switch (mode) {
    case project::wrap_mode_t::clamp: return gfx::Address::Clamp;
    case project::wrap_mode_t::mirror: return gfx::Address::Mirror;
    default: return gfx::Address::Wrap;
  }
}

}  // namespace

/// Draws the parts of one model in one stage.
class part_drawer_t {
 public:
  part_drawer_t(CArticulated& model, CRenderPreprocess& preprocess, std::span<const Blend> blends,
                const std::shared_ptr<CArticulated>& self)
      : model_(model), preprocess_(preprocess), blends_(blends), self_(self) {}

  void draw(part_state_t& part, bool with_blend, bool snap);

 private:
  Blend blend_of(const part_state_t& part) const;
  void change_blend(int wanted);
  void set_sampler(const part_state_t& part, bool snap);
  void submit(const part_state_t& part);

  CArticulated& model_;
  CRenderPreprocess& preprocess_;
  std::span<const Blend> blends_;
  const std::shared_ptr<CArticulated>& self_;
  gfx::State& state_ = D3D_State();
};

Blend part_drawer_t::blend_of(const part_state_t& part) const {
  const Blend blend = part.blend;
  if (model_.blend_remap_ && blend >= Blend::Mix && blend <= Blend::Multiply) {
    // The remap is indexed by the part's own blend, and an entry of NoStates keeps that blend.
    // With Add at index 1, a Mix part is drawn, and matched against the draw's list, as Add.
    const Blend remapped = (*model_.blend_remap_)[static_cast<int>(blend)];
    if (remapped != Blend::NoStates) return remapped;
  }
  return blend;
}

void part_drawer_t::draw(part_state_t& part, bool with_blend, bool snap) {
  const Blend blend = blend_of(part);
  // The search is binary, so an unsorted list could miss a blend that it holds.
  if (!std::ranges::binary_search(blends_, blend)) return;
  const int wanted = with_blend ? static_cast<int>(blend) : no_blend_states;
  if (wanted != preprocess_.cache.blend) change_blend(wanted);
  set_sampler(part, snap);

  const loaded_cell_map_t* map = part.cell ? &model_.project_->cell_maps[part.cell_map] : nullptr;
  const D3DTexture* texture = map && map->texture ? map->texture->texture.get() : nullptr;
  // A failed bind is logged and the part is still submitted.
  if (const platform::Result result = D3D_SetTexture(0, texture); failed(result)) {
    LogPrintf("%s: %s", "D3D_SetTexture", platform::result_name(result));
  }
  submit(part);
}

// Closes the blend last reported to the callback with After, then announces the new one with
// Before, whose answer picks the states. The cache keeps the wanted blend, not the answer: if Mix
// is answered with Add, the following Mix parts stay additive without another call.
void part_drawer_t::change_blend(int wanted) {
  auto& cache = preprocess_.cache;
  cache.blend = wanted;
  int applied = wanted;
  if (wanted != no_blend_states && model_.blend_change_) {
    if (cache.multiply_stage) {
      disable_multiply_stage(state_);
      cache.multiply_stage = false;
    }
    // The copy keeps the function alive if the callback replaces the model's blend callback while
    // it runs.
    const CArticulated::BlendChange callback = model_.blend_change_;
    if (cache.reported_blend != static_cast<int>(Blend::None)) {
      callback(self_, static_cast<Blend>(cache.reported_blend), ChangeBlend_Timing::After);
    }
    cache.reported_blend = wanted;
    applied = static_cast<int>(callback(self_, static_cast<Blend>(wanted), ChangeBlend_Timing::Before));
  }
  set_blend_states(state_, applied);
  const bool multiply = applied == static_cast<int>(Blend::Multiply);
  if (multiply) {
    enable_multiply_stage(state_, preprocess_.stage0_result());
  } else {
    disable_multiply_stage(state_);
  }
  cache.multiply_stage = multiply;
}

void part_drawer_t::set_sampler(const part_state_t& part, bool snap) {
  gfx::Address address = gfx::Address::Wrap;
  gfx::Filter mag = preprocess_.mag_filter();
  gfx::Filter min = preprocess_.min_filter();
  if (part.cell) {
    // The project's cell maps and the loaded ones, which hold the textures, share one index.
    const project::cell_map_t& map = model_.project_->project.cell_maps[part.cell_map];
    if (map.overrides_texture_settings) {
      address = address_of(map.wrap_mode);
      if (map.filter_mode == project::filter_mode_t::linear) mag = min = gfx::Filter::Linear;
    }
  }
  auto& cache = preprocess_.cache;
  gfx::Sampler& sampler = state_.samplers[0];
  // The cached settings spare repeated sampler writes, so code that changes this sampler elsewhere
  // must keep the cache in step.
  if (cache.address != address) sampler.set_address(*(cache.address = address));
  if (cache.mag_filter != mag) sampler.mag_filter = *(cache.mag_filter = mag);
  if (cache.min_filter != min) sampler.min_filter = *(cache.min_filter = min);
  const bool point = mag < gfx::Filter::Linear || min < gfx::Filter::Linear;
  // Snapping is meant for point sampling, so a cell map that forces linear filtering turns it off
  // for its parts. submit reads the flag, so this must run first.
  const_cast<part_state_t&>(part).snap = snap && point;
}

void part_drawer_t::submit(const part_state_t& part) {
  gfx::Device* device = D3D_Device();
  if (!device) return;
  std::array<gfx::ScreenVertex, 5> vertices = part.vertices;
  const size_t count = part.five_vertices ? 5 : 4;
  if (part.snap) {
    for (size_t index = 0; index < count; ++index) {
      // Rounds to a whole pixel and steps back half a pixel, so texels meet pixel centres: 10.3
      // becomes 9.5 and 10.6 becomes 10.5. The work is on a copy, so the part keeps its exact
      // place.
      vertices[index].x = std::floor(vertices[index].x + 0.5f) - 0.5f;
      vertices[index].y = std::floor(vertices[index].y + 0.5f) - 0.5f;
    }
  }
  const std::span<const gfx::ScreenVertex> view(vertices.data(), count);
  const std::span<const uint16_t> indices = part.five_vertices ? std::span<const uint16_t>(five_vertex_indices)
                                                               : std::span<const uint16_t>(four_vertex_indices);

  const int override_reference = preprocess_.alpha_reference_override();
  // One draw is enough without an override or when depth is not written, as in the compositing
  // stage.
  if (override_reference == 0 || !state_.depth.write) {
    device->draw(gfx::Primitive::Triangles, view, indices);
    return;
  }
  // Opaque texels write depth; the soft edges are blended over without it.
  const gfx::AlphaTest saved_test = state_.alpha_test;
  const bool saved_write = state_.depth.write;
  state_.alpha_test.reference = static_cast<uint32_t>(override_reference);
  device->draw(gfx::Primitive::Triangles, view, indices);
  state_.depth.write = false;
  // With the comparisons numbered 1 to 8 as in Direct3D, 9 minus one is its opposite:
  // GreaterEqual, 7, becomes Less, 2. The reference stays, so a texel passes in exactly one of the
  // two draws.
  state_.alpha_test.compare = static_cast<gfx::Compare>(9 - static_cast<int>(saved_test.compare));
  device->draw(gfx::Primitive::Triangles, view, indices);
  state_.alpha_test = saved_test;
  state_.depth.write = saved_write;
}

void CArticulated::Draw(CRenderPreprocess& preprocess, std::span<const Blend> blends) {
  // Throws unless a shared pointer owns the model. It also keeps the model alive while the
  // callbacks run.
  const std::shared_ptr<CArticulated> self = shared_from_this();
  if (draw_override_) {
    const DrawOverride callback = draw_override_;
    // The override is asked before the visibility tests, so it is called for hidden models too;
    // true means that it has done the draw.
    if (callback(self, true, blends)) return;
  }
  // Written as a negation so that an alpha of NaN also ends the draw.
  if (parts_.empty() || !shown_ || !(alpha_ > 0) || (colour_ >> 24) == 0 || !current_) return;
  Refresh(preprocess.source());
  // Tested after Refresh, which brings the placement up to date. A depth outside 0 to 1 lies
  // beyond the near or far plane.
  if (screen_position_.z < 0 || screen_position_.z > 1) return;
  DrawParts(preprocess, blends, self);
}

void CArticulated::DrawParts(CRenderPreprocess& preprocess, std::span<const Blend> blends,
                             const std::shared_ptr<CArticulated>& self) {
  gfx::State& state = D3D_State();
  part_drawer_t drawer(*this, preprocess, blends, self);
  const bool snap = preprocess.point_sampling();
  const auto each_part = [&](auto order, bool with_blend) {
    for (const int index : order) {
      if (parts_[index].drawable()) drawer.draw(parts_[index], with_blend, snap);
    }
  };

  if (preprocess.two_stage() && parts_.size() >= 2) {
    state.stencil = {.enabled = true,
                     .fail = gfx::StencilOp::Keep,
                     .depth_fail = gfx::StencilOp::Keep,
                     .reference = 1,
                     .read_mask = 0xFFFFFFFF,
                     .write_mask = 0xFFFFFFFF};
    if (gfx::Device* device = D3D_Device()) {
      // The stencil is cleared for each model, so that an earlier silhouette does not let this
      // one's parts through. Without a rectangle the clear is not limited to an area.
      const math::Rect* area = preprocess.stencil_clear_rect();
      device->clear({.stencil = 0, .area = area ? std::optional<math::Rect>(*area) : std::nullopt});
    }
    const gfx::Compare saved = preprocess.saved_depth_compare();
    state.depth = {true, true, strict(saved), state.depth.bias, state.depth.slope_bias};
    state.alpha_test = {true, state.alpha_test.compare, 0};
    state.stencil.compare = gfx::Compare::Always;
    state.stencil.pass = gfx::StencilOp::Replace;
    state.color_mask = {false, false, false, true};
    // Front to back, the reverse of the draw list, and without the parts' blends, so the blend
    // callback is not called in this stage.
    each_part(draw_list_ | std::views::reverse, false);

    state.alpha_test.enabled = false;
    state.depth.test = state.depth.write = false;
    // The silhouette has settled visibility against the field, so depth and alpha tests are off
    // here and the parts blend wherever the stencil holds 1.
    state.stencil.compare = gfx::Compare::Equal;
    state.stencil.pass = gfx::StencilOp::Keep;
    state.color_mask = {true, true, true, false};
    each_part(draw_list_, true);
  } else {
    state.stencil.enabled = false;
    // Equal depth passes, so parts that lie in one plane cover each other in list order.
    state.depth.compare = gfx::Compare::LessEqual;
    state.alpha_test.enabled = true;
    state.depth.test = state.depth.write = true;
    each_part(draw_list_, true);
  }

  auto& cache = preprocess.cache;
  // Closes the last reported blend, so that the next model's callback does not get an After for a
  // blend of this one.
  if (cache.reported_blend != static_cast<int>(Blend::None) && blend_change_) {
    const BlendChange callback = blend_change_;
    callback(self, static_cast<Blend>(cache.reported_blend), ChangeBlend_Timing::After);
  }
  cache.reported_blend = static_cast<int>(Blend::None);
}

}  // namespace articulated
