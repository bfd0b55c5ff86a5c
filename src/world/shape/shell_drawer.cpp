/*
 * Draws a window frame from four images, fitted to its box in screen pixels. `paint` fits it again
 * only when that box has changed and loads the images only when the style has, then draws it with
 * the opacity of the view.
 */
#include "world/shape/shell_drawer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "base/screen/screen.h"
#include "menu/frame/standard_images.h"
#include "platform/image/argb.h"

namespace velmo::shape {
namespace {

constexpr float corner_radius = 14;
constexpr float frame_margin = 50 - corner_radius;
constexpr float opaque = 255;

}  // namespace

shell_drawer_t::shell_drawer_t(math::Vector2 size, const basic_string_t& style) {
  center_on({}, size);
  set_value(style);
}

// Adds 36 to the width and to the height, since the margin is 50 less the corner's radius of 14.
math::Vector2 shell_drawer_t::extent() const { return size() + math::Vector2{frame_margin, frame_margin}; }

void shell_drawer_t::fit_to(const math::RectF& box) {
  const auto scale = static_cast<float>(ScreenScale);
  // A box too small for two full corners gets smaller ones: at a scale of 1, a width of 20 leaves
  // corners of 10 instead of 14.
  const float corner_width = std::trunc(std::min(box.width() / 2, corner_radius * scale));
  const float corner_height = std::trunc(std::min(box.height() / 2, corner_radius * scale));
  appearance_.SetSize(
      {std::nearbyint(box.width() - 2 * corner_width), std::nearbyint(box.height() - 2 * corner_height) - 1});
  appearance_.SetScale(scale);
  inner_corner_ = {std::nearbyint(box.left + corner_width), std::nearbyint(box.top + corner_height)};
  box_ = box;
}

void shell_drawer_t::load_images() {
  using enum menu2::StandardImage;
  for (const menu2::StandardImage role : {Background, VerticalEdges, HorizontalEdges, Corners}) {
    appearance_.SetImage(role,
                         menu2::LoadTextureShared(fmt::format("frame{}{}", static_cast<int>(role), value().view())));
  }
}

void shell_drawer_t::paint(const graphic::view_t& view) {
  const math::RectF box = bounding_box(to_screen(rect(), view, round()));
  // `box_` is empty before the first paint and so differs from every box, which makes that paint
  // fit the frame.
  if (box != box_) fit_to(box);
  // The mark starts out set, so the first paint loads the images even if the style has never been
  // changed.
  if (revalued_.take()) load_images();

  appearance_.SetOpacity(argb::alpha(view.tint(argb::white)) / opaque);
  appearance_.DrawPrepared({.x = inner_corner_.x, .y = inner_corner_.y});
}

}  // namespace velmo::shape
