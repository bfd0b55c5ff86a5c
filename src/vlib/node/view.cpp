#include "vlib/node/view.h"

#include "platform/image/argb.h"
#include "platform/math/convert.h"

namespace velmo::graphic {
namespace {

/// Scales that cancel each other should leave the pixels sharp.
bool is_nearly_one(double scale) { return scale > 0.9999 && scale < 1.0001; }

uint8_t scaled(uint8_t channel, double factor) { return math::saturate<uint8_t>(channel * factor + 0.5); }

}  // namespace

bool view_t::is_identity() const { return *this == view_t{.absolute = absolute}; }

void view_t::compose(const view_t& inner) {
  if (inner.absolute) {
    *this = inner;
    return;
  }
  sx *= inner.sx;
  sy *= inner.sy;
  if (is_nearly_one(sx) && is_nearly_one(sy)) sx = sy = 1;
  x += sx * inner.x;
  y += sy * inner.y;
  alpha *= inner.alpha;
  brightness *= inner.brightness;
  third_factor *= inner.third_factor;
}

view_t view_t::placed(const view_t& placement) const {
  view_t view = *this;
  if (placement.absolute || !placement.is_identity()) view.compose(placement);
  return view;
}

uint32_t view_t::tint(uint32_t color) const {
  const uint8_t opacity = scaled(argb::alpha(color), alpha);
  if (brightness >= 1) return argb::with_alpha(color, opacity);
  return argb::pack(opacity, scaled(argb::red(color), brightness), scaled(argb::green(color), brightness),
                    scaled(argb::blue(color), brightness));
}

}  // namespace velmo::graphic
