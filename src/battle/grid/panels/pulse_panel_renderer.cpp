/*
 * Simulates rings on the frames that run, and draws them as one textured copy of the cells per
 * ring. rebuild replaces the template vertices and clears the rings, so a change of sets is
 * followed in the same frame by a warm-up that fills them again. shape_rings then writes texture
 * coordinates and alpha into the vertices that draw reads.
 */
#include "battle/grid/panels/pulse_panel_renderer.h"

#include <algorithm>
#include <cmath>

#include "base/files/resource_path.h"
#include "battle/grid/panels/image_panel_renderer.h"
#include "battle/grid/panels/panel_geometry.h"
#include "battle/grid/panels/panel_state.h"
#include "device/graphics/state/guards.h"
#include "platform/image/argb.h"
#include "platform/math/convert.h"

namespace velmo::grid {
namespace {

namespace blend = graphic::blend_index;

constexpr int32_t pulse_mip_levels = 2;
// Between the low and the high image keys of show_panels.h.
constexpr int32_t pulse_draw_key = static_cast<int32_t>(0x80000003);
constexpr double warm_up_seconds = 5;
constexpr double longest_slice = 0.1;
constexpr double spawn_interval = 1.25;
constexpr double spread_rate = 1.5;
// Above 1, so that the speed stays well over zero to the end: 1.5 * 1.1² = 1.815 a second at phase
// 0, and 1.5 * 0.1² = 0.015 at phase 1.
constexpr double spread_offset = 1.1;
constexpr double least_spread = 0x1p-52;  ///< A ring always moves on.
constexpr double warmed_alpha_speed = 3;
constexpr double ring_alpha_share = 0.1;
constexpr uint32_t ring_rgb = 0x00FFFFFF;

}  // namespace

pulse_panel_renderer_t::pulse_panel_renderer_t(grid_i centre, forget_t forget)
    : centre_x_(column_to_world_x(centre.x)),
      centre_z_(row_to_world_z(centre.y)),
      forget_(std::move(forget)),
      texture_(GetResourcePath(ResourceKey::Picture, "effect\\circle_17"), pulse_mip_levels) {
  drawer::node_t::set_order(pulse_draw_key);
  texture_.load();
}

void pulse_panel_renderer_t::rebuild(const std::vector<grid_i>& cells) {
  vertices_ = panel_vertices<gfx::WorldVertex>(cells, [](math::Vector3 point, size_t) {
    return gfx::WorldVertex{point, argb::with_alpha(ring_rgb, 0)};
  });
  rings_.clear();
}

void pulse_panel_renderer_t::advance(const core::step_input_t& step) {
  const double dt = step.advance_dt;
  // Written as a negation so that a NaN step is refused too. Expired sets also wait here until the
  // scene runs again.
  if (!step.running || !(dt > 0)) return;
  if (!advance_sets()) return;
  const bool warming_up = rebuilt_this_frame();
  simulate(warming_up ? warm_up_seconds : dt, warming_up);
  if (warming_up) {
    // The warmed rings keep their phase but fade in together from nothing, in a third of a second.
    // The vertices move through a temporary and back without a copy.
    for (ring_t& ring : rings_) ring = {ring.phase, 0, warmed_alpha_speed, std::move(ring.vertices)};
  }
  shape_rings(dt);
}

/// In slices of at most a tenth of a second. A warm-up ends as soon as the first ring has spread away.
void pulse_panel_renderer_t::simulate(double seconds, bool warming_up) {
  while (seconds > 0) {
    const double slice = std::min(seconds, longest_slice);
    seconds -= slice;
    spawn_timer_ += slice;
    // What exceeds the interval is dropped, so in slices of 0.1 a ring comes at each 13th slice,
    // after 1.3 seconds.
    if (spawn_timer_ >= spawn_interval) {
      spawn_timer_ = 0;
      rings_.push_back({.vertices = vertices_});
    }
    for (ring_t& ring : rings_) {
      ring.phase +=
          std::max(spread_rate * slice * (spread_offset - ring.phase) * (spread_offset - ring.phase), least_spread);
    }
    bool removed = false;
    // The oldest ring is in front and has spread furthest, so testing the front is enough.
    while (!rings_.empty() && rings_.front().phase >= 1) {
      rings_.pop_front();
      removed = true;
    }
    if (warming_up && removed) break;
  }
}

/// The texture shrinks about the centre as a ring spreads, so that the circle grows.
void pulse_panel_renderer_t::shape_rings(double dt) {
  for (ring_t& ring : rings_) {
    const auto s = static_cast<float>(1 - ring.phase);
    for (gfx::WorldVertex& vertex : ring.vertices) {
      // The picture's edge lies 0.5 / s from the centre: half a unit at phase 0, five units at
      // phase 0.9.
      vertex.u = (vertex.position.x - centre_x_) * s + 0.5f;
      vertex.v = (vertex.position.z - centre_z_) * s + 0.5f;
    }
    // At full alpha the colours are already written and stay as they are.
    if (ring.alpha >= 1) continue;
    ring.alpha = std::min(ring.alpha + ring.alpha_speed * dt, 1.0);
    // A full ring has 0.1 * 255 = 25.5, cut to 25.
    const auto alpha = static_cast<uint32_t>(std::clamp(math::truncate(ring.alpha * ring_alpha_share * 255), 0, 255));
    for (gfx::WorldVertex& vertex : ring.vertices) vertex.color = argb::with_alpha(ring_rgb, alpha);
  }
}

void pulse_panel_renderer_t::draw(const graphic::view_t&) {
  if (rings_.empty()) return;
  const panel_state_t state(gfx::Compare::Greater, blend::additive);
  const graphic::scoped_texture_t texture(0, texture_.texture());
  const panel_sampling_t sampling;
  // Cells beyond the picture take the border colour; a repeating address would show more circles
  // there.
  const ScopedSamplerState<gfx::Address> border_u(&gfx::Sampler::address_u, gfx::Address::Border);
  const ScopedSamplerState<gfx::Address> border_v(&gfx::Sampler::address_v, gfx::Address::Border);
  for (const ring_t& ring : rings_) draw_panels(std::span<const gfx::WorldVertex>(ring.vertices));
}

}  // namespace velmo::grid
