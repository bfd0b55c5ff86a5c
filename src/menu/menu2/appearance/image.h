#pragma once

#include <optional>

#include "menu/frame/standard_images.h"
#include "menu/menu2/appearance/appearance.h"
#include "menu/menu2/appearance/quad.h"
#include "platform/math/rect.h"
#include "platform/math/vector.h"

namespace menu2 {

/// An image, or a part of one, at its own size.
class CImageAppearance : public CAppearance {
 public:
  /// `offset` leads from the widget's point to the top left corner.
  explicit CImageAppearance(math::Vector2 offset = {}) : offset_(offset) {}

  /// `source` is in pixels of the image. Without one, the part given earlier is shown, or else the whole image.
  void SetImage(SharedTexture image, const std::optional<math::RectF>& source = {});

  /// Of no size without an image.
  math::RectF GetRect(const DrawParams& params) const;

 protected:
  void Update() override;
  void Draw(const DrawParams& params) override;

 private:
  math::RectF Source() const;

  math::Vector2 offset_;
  SharedTexture image_;
  std::optional<math::RectF> part_;
  Quad quad_;
};

}  // namespace menu2
