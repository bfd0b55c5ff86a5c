#include "menu/menu2/appearance/frame.h"

#include "device/graphics/state/guards.h"
#include "menu/frame/metrics.h"

namespace menu2 {
namespace {

using enum StandardImage;

float BorderLength(std::optional<int32_t> overridden, int32_t metric, float image_length) {
  if (overridden) return static_cast<float>(*overridden);
  return metric != 0 ? static_cast<float>(metric) : image_length / 2;
}

math::Vector2 SizeOfImage(const D3DTexture* image) { return image ? ToVector(image->SourceSize()) : math::Vector2{}; }

}  // namespace

CStandardFrameAppearance::CStandardFrameAppearance(math::Vector2 size) : CFrameAppearance(size) {
  for (const StandardImage role : {Background, VerticalEdges, HorizontalEdges, Corners}) {
    SetImage(role, GetStandardFrameImage(role));
  }
}

void CStandardFrameAppearance::SetImage(StandardImage role, SharedTexture image) { Change(PartOf(role).image, image); }

math::Vector2 CStandardFrameAppearance::Border(const D3DTexture* width_from, const D3DTexture* height_from) const {
  const MenuFrameMetrics& metrics = GetFrameMetrics();
  return {BorderLength(overrides_.borderWidth, metrics.borderWidth, SizeOfImage(width_from).x),
          BorderLength(overrides_.borderHeight, metrics.borderHeight, SizeOfImage(height_from).y)};
}

math::Vector2 CStandardFrameAppearance::CornerSize() const {
  const D3DTexture* corners = ImageOf(Corners);
  return corners ? Border(corners, corners) : Border(ImageOf(VerticalEdges), ImageOf(HorizontalEdges));
}

math::RectF CStandardFrameAppearance::BackgroundAround(math::Vector2 inner) const {
  const MenuFrameMetrics::Insets& inset = GetFrameMetrics().backgroundInset;
  const math::Vector2 border = CornerSize();
  const auto margin = [&](float length, std::optional<int32_t> overridden, int32_t metric) {
    return (length - static_cast<float>(overridden.value_or(metric))) * GetScale();
  };
  return {1 - margin(border.x, overrides_.insetLeft, inset.left), 1 - margin(border.y, overrides_.insetTop, inset.top),
          inner.x + margin(border.x, overrides_.insetRight, inset.right),
          inner.y + margin(border.y, overrides_.insetBottom, inset.bottom)};
}

math::RectF CStandardFrameAppearance::GetOuterRect(const DrawParams& params) const {
  return params.Transform(BackgroundAround(GetSize()));
}

std::vector<Quad> CStandardFrameAppearance::BuildBackground(const D3DTexture& image, math::Vector2 inner) const {
  const math::RectF area = BackgroundAround(inner);
  return {MakeQuad(area, image, RectAt({}, SizeOf(area) / GetScale()))};
}

std::vector<Quad> CStandardFrameAppearance::BuildVerticalEdges(const D3DTexture& image, math::Vector2 inner) const {
  const float cut = Border(&image, &image).x, width = cut * GetScale(), end = SizeOfImage(&image).x;
  return {MakeQuad({-width, 0, 0, inner.y}, image, {0, 0, cut, inner.y}),
          MakeQuad({inner.x, 0, inner.x + width, inner.y}, image, {end - cut, 0, end, inner.y})};
}

std::vector<Quad> CStandardFrameAppearance::BuildHorizontalEdges(const D3DTexture& image, math::Vector2 inner) const {
  const float cut = Border(&image, &image).y, height = cut * GetScale(), end = SizeOfImage(&image).y;
  return {MakeQuad({0, -height, inner.x, 0}, image, {0, 0, inner.x, cut}),
          MakeQuad({0, inner.y, inner.x, inner.y + height}, image, {0, end - cut, inner.x, end})};
}

std::vector<Quad> CStandardFrameAppearance::BuildCorners(const D3DTexture& image, math::Vector2 inner) const {
  const math::Vector2 cut = CornerSize(), size = cut * GetScale(), far_cell = SizeOfImage(&image) - cut;
  const auto corner = [&](math::Vector2 place, math::Vector2 cell) {
    return MakeQuad(RectAt(place, size), image, RectAt(cell, cut));
  };
  return {corner(-size, {}), corner({inner.x, -size.y}, {far_cell.x, 0}), corner({-size.x, inner.y}, {0, far_cell.y}),
          corner(inner, far_cell)};
}

void CStandardFrameAppearance::Update() {
  const math::Vector2 inner = ToVector(math::Size{RoundPixel(GetSize().x), RoundPixel(GetSize().y)});
  const auto build = [&](StandardImage role, auto builder) {
    Part& part = PartOf(role);
    part.quads = part.image ? (this->*builder)(*part.image, inner) : std::vector<Quad>();
  };
  build(Background, &CStandardFrameAppearance::BuildBackground);
  build(VerticalEdges, &CStandardFrameAppearance::BuildVerticalEdges);
  build(HorizontalEdges, &CStandardFrameAppearance::BuildHorizontalEdges);
  build(Corners, &CStandardFrameAppearance::BuildCorners);
}

void CStandardFrameAppearance::Draw(const DrawParams& params) {
  const ScopedSamplerState wrap_u(&gfx::Sampler::address_u, gfx::Address::Wrap);
  const ScopedSamplerState wrap_v(&gfx::Sampler::address_v, gfx::Address::Wrap);
  DrawParams faded = params;
  faded.alpha *= GetOpacity();
  const auto draw = [&](StandardImage role) { DrawQuads(PartOf(role).quads, ImageOf(role), faded); };

  draw(Background);
  const velmo::graphic::scoped_filter_t filter(FilterForScale(GetScale() * params.scale));
  for (const StandardImage role : {VerticalEdges, HorizontalEdges, Corners}) draw(role);
}

}  // namespace menu2
