#include "menu/menu2/appearance/image.h"

#include <utility>

#include "menu/menu2/geometry.h"

namespace menu2 {

void CImageAppearance::SetImage(SharedTexture image, const std::optional<math::RectF>& source) {
  MarkDirty();
  image_ = std::move(image);
  if (source) part_ = source;
}

math::RectF CImageAppearance::Source() const {
  return image_ ? part_.value_or(RectAt({}, ToVector(image_->SourceSize()))) : math::RectF{};
}

math::RectF CImageAppearance::GetRect(const DrawParams& params) const {
  return params.Transform(RectAt(offset_, SizeOf(Source())));
}

void CImageAppearance::Update() {
  if (image_) quad_ = MakeQuad(GetRect({}), *image_, Source());
}

void CImageAppearance::Draw(const DrawParams& params) {
  if (image_) DrawQuads({&quad_, 1}, image_.get(), params);
}

}  // namespace menu2
