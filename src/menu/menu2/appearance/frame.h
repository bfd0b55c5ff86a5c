#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/screen/screen.h"
#include "menu/frame/standard_images.h"
#include "menu/menu2/appearance/appearance.h"
#include "menu/menu2/appearance/quad.h"
#include "menu/menu2/geometry.h"

namespace menu2 {

/// A window frame around an inner area, whose top left corner is the widget's point.
class CFrameAppearance : public CAppearance {
 public:
  explicit CFrameAppearance(math::Vector2 size) : size_(size) {}

  /// Scales the border, and leaves the inner area as it is. At first it is the screen's scale.
  virtual void SetScale(float scale) { Change(scale_, scale); }
  virtual void SetOpacity(float opacity) { Change(opacity_, opacity); }
  virtual void SetSize(math::Vector2 size) { Change(size_, size); }

  float GetScale() const { return scale_; }
  float GetOpacity() const { return opacity_; }
  math::Vector2 GetSize() const { return size_; }

  virtual math::RectF GetInnerRect(const DrawParams& params) const { return params.Transform(RectAt({}, size_)); }
  /// As far as the background reaches.
  virtual math::RectF GetOuterRect(const DrawParams& params) const = 0;

 private:
  math::Vector2 size_;
  float scale_ = static_cast<float>(ScreenScale);
  float opacity_ = 1;
};

/// What a frame takes in place of the values of `MenuFrameMetrics`.
struct SFrameOverrides {
  std::optional<int32_t> borderWidth, borderHeight;
  std::optional<int32_t> insetLeft, insetTop, insetRight, insetBottom;

  bool operator==(const SFrameOverrides&) const = default;
};

/// A tiled background inside four edges and four corners. A part whose image is missing is left out.
class CStandardFrameAppearance : public CFrameAppearance {
 public:
  explicit CStandardFrameAppearance(math::Vector2 size = {});

  /// `role` is one of the first four.
  void SetImage(StandardImage role, SharedTexture image);
  void SetOverrides(const SFrameOverrides& overrides) { Change(overrides_, overrides); }

  math::RectF GetOuterRect(const DrawParams& params) const override;

 protected:
  void Update() override;
  void Draw(const DrawParams& params) override;

 private:
  struct Part {
    SharedTexture image;
    std::vector<Quad> quads;
  };

  Part& PartOf(StandardImage role) { return parts_.at(static_cast<size_t>(role)); }
  const D3DTexture* ImageOf(StandardImage role) const { return parts_.at(static_cast<size_t>(role)).image.get(); }

  math::Vector2 Border(const D3DTexture* width_from, const D3DTexture* height_from) const;
  math::Vector2 CornerSize() const;
  math::RectF BackgroundAround(math::Vector2 inner) const;

  std::vector<Quad> BuildBackground(const D3DTexture& image, math::Vector2 inner) const;
  std::vector<Quad> BuildVerticalEdges(const D3DTexture& image, math::Vector2 inner) const;
  std::vector<Quad> BuildHorizontalEdges(const D3DTexture& image, math::Vector2 inner) const;
  std::vector<Quad> BuildCorners(const D3DTexture& image, math::Vector2 inner) const;

  SFrameOverrides overrides_;
  std::array<Part, 4> parts_;
};

}  // namespace menu2
