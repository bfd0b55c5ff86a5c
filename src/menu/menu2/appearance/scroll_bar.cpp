#include "menu/menu2/appearance/scroll_bar.h"

#include <utility>

namespace menu2 {
namespace {

constexpr math::Size size_without_image{16, 16};

// A horizontal bar is the upright one, turned a quarter so that its top points left.
math::RectF Turned(const math::RectF& r) { return {r.top, -r.right, r.bottom, -r.left}; }

void Turn(Quad& quad) {
  for (gfx::ScreenVertex& corner : quad) corner.y = -std::exchange(corner.x, corner.y);
}

}  // namespace

math::Vector2 CStandardScrollBarAppearance::QuarterSize() const {
  return ToVector(image_ ? image_->SourceSize() : size_without_image) / 2;
}

math::RectF CStandardScrollBarAppearance::UprightRect(ScrollBarPart part) const {
  const auto [half_width, cap] = QuarterSize() / 2;
  const float thumb_top = ThumbStart() - cap, thumb_bottom = ThumbStart() + ThumbLength() + cap;
  math::RectF bar{-half_width, -cap, half_width, GetLength() + cap};
  switch (part) {
    case ScrollBarPart::Thumb: return {bar.left, thumb_top, bar.right, thumb_bottom};
    case ScrollBarPart::BeforeThumb: bar.bottom = thumb_top; break;
    case ScrollBarPart::AfterThumb: bar.top = thumb_bottom; break;
    case ScrollBarPart::WholeBar: break;
  }
  return bar;
}

math::RectF CStandardScrollBarAppearance::GetRect(ScrollBarPart part, const DrawParams& params) const {
  const math::RectF upright = UprightRect(part);
  return params.Transform(GetOrientation() == Orientation::Horizontal ? Turned(upright) : upright);
}

void CStandardScrollBarAppearance::Update() {
  quads_.clear();
  if (!image_) return;

  const auto [width, height] = QuarterSize();
  const auto [left, top, right, bottom] = UprightRect(ScrollBarPart::Thumb);
  const float cap = height / 2;
  if (RoundPixel(ThumbLength()) >= 1) {
    // It is stretched from texel centre to texel centre, so that filtering brings in nothing of the arrow below.
    const math::RectF body{width, 0.5f, width * 2, height - 0.5f};
    quads_.push_back(MakeQuad({left, top + cap, right, bottom - cap}, *image_, body));
  }
  quads_.push_back(MakeQuad({left, top, right, top + cap}, *image_, {0, 0, width, cap}));
  quads_.push_back(MakeQuad({left, bottom - cap, right, bottom}, *image_, {0, cap, width, height}));
  if (GetOrientation() == Orientation::Horizontal) std::ranges::for_each(quads_, Turn);
}

}  // namespace menu2
