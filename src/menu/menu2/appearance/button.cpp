#include "menu/menu2/appearance/button.h"

#include "menu/frame/standard_images.h"

namespace menu2 {
namespace {

struct Face {
  StandardImage image;
  math::RectF cell;  ///< In shares of the image.
};

/// By `Arrow`.
constexpr Face faces[] = {{StandardImage::ScrollParts, {0.5f, 0.5f, 1, 1}},
                          {StandardImage::SideArrows, {0, 0, 0.5f, 1}},
                          {StandardImage::ScrollParts, {0, 0.5f, 0.5f, 1}},
                          {StandardImage::SideArrows, {0.5f, 0, 1, 1}}};

/// By `ButtonState`.
constexpr math::Vector2 shifts[] = {{0, 0}, {1, 2}, {-1, -2}};

/// A pixel is left out all round, so that filtering brings in nothing of the neighbours.
math::RectF SourceOf(const math::RectF& cell, const D3DTexture& image) {
  const auto [width, height] = ToVector(image.SourceSize());
  return {cell.left * width + 1, cell.top * height + 1, cell.right * width - 1, cell.bottom * height - 1};
}

}  // namespace

CStandardButtonAppearance::CStandardButtonAppearance(Arrow kind) {
  const Face& face = faces[static_cast<size_t>(kind)];
  const SharedTexture image = GetStandardFrameImage(face.image);
  const math::RectF source = image ? SourceOf(face.cell, *image) : math::RectF{};
  for (size_t i = 0; i < pictures_.size(); ++i) {
    pictures_[i] = std::make_unique<CImageAppearance>(shifts[i] - SizeOf(source) / 2);
    pictures_[i]->SetImage(image, source);
  }
}

}  // namespace menu2
