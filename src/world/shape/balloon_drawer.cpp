/*
 * Keeps a balloon frame fitted to the shape's box on the screen. Each paint projects the box and
 * refits only when it differs from the last one, then draws under guards that put the device state
 * back.
 */
#include "world/shape/balloon_drawer.h"

#include <algorithm>
#include <cstdint>

#include "base/screen/screen.h"
#include "device/graphics/application.h"
#include "platform/gfx/scoped.h"
#include "platform/image/argb.h"
#include "platform/math/convert.h"

namespace velmo::shape {
namespace {

constexpr math::Vector2 frame_margin{24, 26};
constexpr double largest_inset = 4;
constexpr int32_t height_trim = 3;

/// The inner area along one axis, in pixels.
struct span_t {
  int32_t length;
  int32_t middle;
};

// At a ScreenScale of 1, 10 to 110 has an inset of 4, a length of 92 and its middle at 60. In a
// box too small for that, the inset stops at half the extent, so that the length does not turn
// negative.
span_t inner_span(float from, float to) {
  const double outer = to - from;
  const double inset = math::round_to_even(std::min(outer / 2, largest_inset / ScreenScale));
  const int32_t length = math::round_to_even(outer - 2 * inset);
  return {length, math::round_to_even(from + inset + length / 2)};
}

}  // namespace

math::Vector2 balloon_drawer_t::extent() const { return size() + frame_margin; }

void balloon_drawer_t::fit_to(const math::RectF& box) {
  // Recorded before the balloon is made, so a failed creation is tried again only once the box
  // changes.
  box_ = box;
  const span_t across = inner_span(box.left, box.right), down = inner_span(box.top, box.bottom);
  const math::Size inner{across.length, down.length - height_trim};
  if (!balloon_) balloon_ = CBalloon::CreatePlain(inner);
  if (!balloon_) return;
  balloon_->no_tail = true;
  balloon_->SetSize(inner);
  balloon_->SetPosition({across.middle, down.middle});
}

void balloon_drawer_t::paint(const graphic::view_t& view) {
  const math::RectF box = bounding_box(to_screen(rect(), view, round()));
  // `box_` starts empty, which makes the first paint fit the balloon.
  if (box != box_) fit_to(box);
  if (!balloon_ || argb::alpha(view.tint(argb::white)) == 0) return;

  gfx::State& state = D3D_State();
  const gfx::Scoped blend(state.blend);
  const gfx::Scoped sampler(state.samplers[0]);
  const gfx::Scoped texture(state.textures[0]);
  balloon_->Draw();
}

}  // namespace velmo::shape
