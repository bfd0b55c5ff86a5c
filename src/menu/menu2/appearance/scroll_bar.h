#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "menu/frame/standard_images.h"
#include "menu/menu2/appearance/appearance.h"
#include "menu/menu2/appearance/quad.h"
#include "menu/menu2/geometry.h"

namespace menu2 {

enum class ScrollBarPart { Thumb, WholeBar, BeforeThumb, AfterThumb };

/// A scroll bar whose centre line starts at the widget's point, and runs down or to the right.
class CScrollBarAppearance : public CAppearance {
 public:
  static constexpr int32_t fine_range = 1000;

  CScrollBarAppearance(Orientation orientation, float length) : orientation_(orientation), length_(length) {}

  void SetLength(float length) { Change(length_, length); }
  /// Positions run from 0 to `fine_range`, in place of 100.
  void SetRange1000() { Change(maximum_, fine_range); }
  /// The thumb's share of the length.
  void SetThumbRatio(float ratio) { Change(thumb_ratio_, std::clamp(ratio, 0.0f, 1.0f)); }
  void SetPosition(int32_t position) { Change(position_, std::clamp(position, 0, maximum_)); }

  Orientation GetOrientation() const { return orientation_; }
  float GetLength() const { return length_; }
  float GetThumbRatio() const { return thumb_ratio_; }
  int32_t GetPosition() const { return position_; }

  virtual float GetScale() const { return 1; }
  virtual math::RectF GetRect(ScrollBarPart part, const DrawParams& params) const = 0;
  virtual bool HitTest(ScrollBarPart part, math::Vector2 point, const DrawParams& params) const {
    return Contains(GetRect(part, params), point);
  }

 protected:
  float ThumbLength() const { return thumb_ratio_ * length_; }
  float ThumbStart() const {
    return static_cast<float>(position_) * (length_ - ThumbLength()) / static_cast<float>(maximum_);
  }

 private:
  Orientation orientation_;
  float length_;
  int32_t maximum_ = 100;
  float thumb_ratio_ = 0;
  int32_t position_ = 0;
};

/// A thumb between two caps, which reach beyond the ends of the length. The track is not drawn.
class CStandardScrollBarAppearance : public CScrollBarAppearance {
 public:
  explicit CStandardScrollBarAppearance(Orientation orientation, float length = 0)
      : CScrollBarAppearance(orientation, length) {}

  math::RectF GetRect(ScrollBarPart part, const DrawParams& params) const override;

 protected:
  void Update() override;
  void Draw(const DrawParams& params) override { DrawQuads(quads_, image_.get(), params); }

 private:
  math::Vector2 QuarterSize() const;
  math::RectF UprightRect(ScrollBarPart part) const;

  SharedTexture image_ = GetStandardFrameImage(StandardImage::ScrollParts);
  std::vector<Quad> quads_;
};

}  // namespace menu2
