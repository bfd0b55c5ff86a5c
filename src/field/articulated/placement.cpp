// Places an articulated model on the screen, from a point of the field or a screen position, and gives its vertices
// their screen places and colours.

#include <algorithm>
#include <climits>
#include <cmath>

#include "field/articulated/articulated.h"
#include "platform/image/argb.h"
#include "platform/math/convert.h"
#include "world/renderer/capture.h"

namespace articulated {
namespace {

// Carries a model's evaluated pose to screen vertices in stages, each guarded by a flag. Refresh
// evaluates the frame, projects the field point if the model has one, then rebuilds matrix,
// vertices and colours where their flags are up. Each rebuild lowers its own flag, and the matrix
// raises the one for the vertices. ScreenRect refreshes first when its capture has a viewport with
// width, then bounds the vertices; the vertex stage stores such a rectangle, from which a later
// matrix may take its pivot.
constexpr float probe_pixels = 64;
/// No screen reaches so far; within it the sides of a rectangle can be subtracted and grown without overflow.
constexpr double farthest_pixel = 1 << 29;

/// A pixel of a vertex, however far off the screen the file put it. NaN is 0.
int pixel_of(double value) { return math::saturate<int>(std::clamp(value, -farthest_pixel, farthest_pixel)); }

uint32_t argb_of(float r, float g, float b, float a) {
  return argb::pack(argb::channel_byte(a), argb::channel_byte(r), argb::channel_byte(g), argb::channel_byte(b));
}

// The result runs from 0 to 255, so callers divide by 255. Shift 24 gives alpha, 16 red, 8 green
// and 0 blue.
float channel_of(uint32_t argb, int shift) { return static_cast<float>(argb >> shift & 0xFF); }

/// The multiplier with its alpha scaled by the factor.
uint32_t plain_colour(uint32_t multiplier, float alpha_factor) {
  // A factor of 1 returns the multiplier bit for bit, with no trip through floats.
  if (alpha_factor == 1) return multiplier;
  const float alpha = channel_of(multiplier, 24) / 255 * alpha_factor;
  // Adding 0.5 before the cut rounds to the nearest byte: alpha 255 with factor 0.5 gives 127.5,
  // then 128.
  const double scaled = std::trunc(static_cast<double>(alpha) * 255 + 0.5);
  // A factor above 1 or below 0 would leave the byte's range and corrupt the shifted colour: alpha
  // 255 with factor 2 gives 510, held at 255.
  const auto byte = static_cast<uint32_t>(std::clamp(math::saturate<int>(scaled), 0, 255));
  return (multiplier & 0x00FFFFFF) | byte << 24;
}

// Multiplies the blend's channels by the multiplier's, each as a fraction of 1: red 0.5 with a
// multiplier red of 200 gives about 0.39. The factor scales alpha alone.
uint32_t blended_colour(const project::colour_rate_t& blend, uint32_t multiplier, float alpha_factor) {
  const auto& [r, g, b, a] = blend.rgba;
  const bool white = r == 1 && g == 1 && b == 1 && a == 1;
  const auto combine = [&](float channel, int shift) {
    return white ? channel_of(multiplier, shift) / 255 : channel * channel_of(multiplier, shift) / 255;
  };
  return argb_of(combine(r, 16), combine(g, 8), combine(b, 0), combine(a, 24) * alpha_factor);
}

}  // namespace

// The order lets one call carry a change to the end: a moved projection raises the matrix's flag,
// and the matrix raises that of the vertices. Colours wait on neither.
void CArticulated::Refresh(const velmo::renderer::capture_t& capture) {
  EvaluateFrame();
  if (placed_from_world_) PlaceFromWorld(capture);
  if (transform_changed_) ComputeScreenMatrix();
  if (parts_changed_) ComputeVertices();
  if (colours_changed_) ComputeColours();
}

void CArticulated::PlaceFromWorld(const velmo::renderer::capture_t& capture) {
  const math::Vector3 s = capture.project(world_position_);
  const math::Vector3 above = capture.project(world_position_ + math::Vector3{0, 1, 0});
  // The third point lies to the right of the first at the same depth, so the plane is the screen
  // image of an upright card through the model's point. ComputeVertices reads depths from it.
  screen_plane_ = math::Plane::from_points(s, above, s + math::Vector3{probe_pixels, 0, 0});

  // The world length that the probe covers at the model's depth. When 64 pixels span 2 units, a
  // requested scale of 1 becomes 0.5; at 4 units it becomes 0.25.
  const float dx = length(capture.unproject(s + math::Vector3{probe_pixels, 0, 0}) - world_position_);
  const float dy = length(capture.unproject(s + math::Vector3{0, probe_pixels, 0}) - world_position_);
  // A probe of no length gives scale 0 instead of a division by zero.
  const math::Vector2 scale{dx == 0 ? 0 : requested_scale_.x / dx, dy == 0 ? 0 : requested_scale_.y / dy};
  // An unmoved projection leaves the flag as it was, so a change raised elsewhere still counts.
  if (scale == screen_scale_ && s == screen_position_) return;
  screen_scale_ = scale;
  screen_position_ = s;
  transform_changed_ = true;
}

void CArticulated::ComputeScreenMatrix() {
  transform_changed_ = false;
  // The factors are multiplied in the order scale, turn, mirror, move. Mirroring after the turn
  // reflects the turn too, and moving last keeps the screen position out of the others.
  screen_matrix_ = math::Matrix::scaling({screen_scale_.x, screen_scale_.y, 1});
  if (rotation_ != 0) {
    // A NaN ratio stands for half the height of the rectangle stored by the last vertex pass, so
    // 200 pixels give 100. Another ratio grows with the vertical scale.
    const float pivot =
        std::isnan(pivot_ratio_) ? static_cast<float>(last_rect_.height()) / 2 : screen_scale_.y * pivot_ratio_;
    // Shifting by the pivot, turning and shifting back holds the point (0, -pivot) still.
    screen_matrix_ *= math::Matrix::translation({0, pivot, 0}) * math::Matrix::rotation_z(rotation_) *
                      math::Matrix::translation({0, -pivot, 0});
  }
  if (mirror_x_) screen_matrix_ *= math::Matrix::scaling({-1, 1, 1});
  if (mirror_y_) screen_matrix_ *= math::Matrix::scaling({1, -1, 1});
  screen_matrix_ *= math::Matrix::translation({screen_position_.x, screen_position_.y, 0});
  parts_changed_ = true;
}

void CArticulated::ComputeVertices() {
  parts_changed_ = false;
  const math::Plane& plane = screen_plane_;
  for (part_state_t& state : parts_) {
    for (size_t corner = 0; corner < state.vertices.size(); ++corner) {
      const math::Vector3 point = math::transform_coord(state.local[corner], screen_matrix_);
      gfx::ScreenVertex& vertex = state.vertices[corner];
      vertex.x = point.x;
      vertex.y = point.y;
      vertex.rhw = 1;
      // Where the line of sight through the pixel meets the card through the model's point.
      vertex.z = placed_from_world_ && plane.c != 0 ? -(plane.a * point.x + plane.b * point.y + plane.d) / plane.c
                                                    : screen_position_.z;
    }
  }
  // Refresh may have led here, so its capture is not passed on: a viewport with width would make
  // ScreenRect refresh again.
  last_rect_ = ScreenRect(velmo::renderer::capture_t{});
}

void CArticulated::ComputeColours() {
  colours_changed_ = false;
  for (part_state_t& state : parts_) {
    const float alpha_factor = state.final_alpha * alpha_;
    auto vertices = state.quad_vertices();
    if (!state.colour_blend) {
      for (gfx::ScreenVertex& vertex : vertices) vertex.color = plain_colour(colour_, alpha_factor);
      continue;
    }
    const project::colour_blend_t& blend = *state.colour_blend;
    for (size_t corner = 0; corner < 4; ++corner) {
      // A whole blend colours each corner from the first entry.
      const auto& source = blend.target == project::blend_target_t::whole ? blend.corners[0] : blend.corners[corner];
      vertices[corner].color = blended_colour(source, colour_, alpha_factor);
    }
    if (state.five_vertices) {
      project::colour_rate_t centre{.rgba = {0, 0, 0, 0}};
      for (size_t corner = 0; corner < 4; ++corner) {
        const auto& source = blend.target == project::blend_target_t::whole ? blend.corners[0] : blend.corners[corner];
        // The middle vertex takes the mean of the corners: reds of 1, 1, 0 and 0 give 0.5. For a
        // whole blend the four quarters add up to the one colour.
        for (size_t channel = 0; channel < 4; ++channel) centre.rgba[channel] += source.rgba[channel] / 4;
      }
      vertices[4].color = blended_colour(centre, colour_, alpha_factor);
    }
  }
}

math::Rect CArticulated::ScreenRect(const velmo::renderer::capture_t& capture, std::span<const Blend> blends) {
  if (capture.viewport.width > 0) Refresh(capture);
  // Inverted extremes let the first vertex set all four sides, and stay inverted if no vertex
  // counts.
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  for (const part_state_t& state : parts_) {
    if (state.part->type != project::part_type_t::normal) continue;
    // An empty list of blends lets each normal part count.
    if (!blends.empty() && std::ranges::find(blends, state.blend) == blends.end()) continue;
    for (const gfx::ScreenVertex& vertex : state.quad_vertices()) {
      // Sides round outwards so that partly covered pixels are inside: x from 10.2 to 20.1 gives
      // 10 to 21.
      left = std::min(left, pixel_of(std::floor(vertex.x)));
      top = std::min(top, pixel_of(std::floor(vertex.y)));
      right = std::max(right, pixel_of(std::ceil(vertex.x)));
      bottom = std::max(bottom, pixel_of(std::ceil(vertex.y)));
    }
  }
  // Nothing was counted, so the answer is an empty rectangle at the model's screen position, its
  // fraction cut off.
  if (left > right) {
    const math::Point at{math::truncate(screen_position_.x), math::truncate(screen_position_.y)};
    return math::Rect::at(at, {});
  }
  return {left, top, right, bottom};
}

}  // namespace articulated
