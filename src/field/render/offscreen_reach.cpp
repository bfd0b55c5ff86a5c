#include "field/render/offscreen_reach.h"

#include <algorithm>
#include <cmath>

#include "device/mesh/frame.h"
#include "field/format/material_extend.h"
#include "field/model/model.h"

namespace {

using material_flag::cube_map;
using material_flag::reflect;
using material_flag::under_water;
using material_flag::water;

/// Closer to the eye's plane than this, a point has no place on the screen that could be trusted.
constexpr float nearest_w = 1e-4f;
/// Texels around a sampled point that a smooth filter reads, with one to spare.
constexpr int filter_texels = 2;

constexpr math::RectF whole_screen{0, 0, 1, 1};

// A part that mirrors a cube map mirrors the reflection image instead while there is one.
bool ReadsOffscreenImages(const SModelSubset& subset) {
  return subset.extend && !subset.vertices.empty() && (subset.flags & (water | reflect | under_water | cube_map));
}

/// How far a ripple moves the point that the part reads, in screen coordinates: its normal map's x and y lie in -1
/// to 1.
float RippleReach(const SFieldMaterialExtend& extend) {
  return std::max(std::fabs(extend.waterWave), std::fabs(extend.underWave));
}

class Reach {
 public:
  explicit Reach(const math::Matrix& view_projection) : view_projection_(view_projection) {}

  /// False once the reach is the whole screen.
  bool Add(D3DFrame& frame, D3DMesh& container, const SModelSubset& subset);
  std::optional<math::RectF> Result() const;

 private:
  const math::Matrix& view_projection_;
  bool whole_ = false;
  std::optional<math::RectF> box_;
};

bool Reach::Add(D3DFrame& frame, D3DMesh& container, const SModelSubset& subset) {
  // A skinned part bends after this, and a part that turns to the camera turns as it is drawn.
  if (container.skin || (subset.flags & (material_flag::trace_pitch | material_flag::trace_yaw))) {
    whole_ = true;
    return false;
  }
  const math::Matrix to_screen = frame.combined * view_projection_;
  const auto positions = container.WorkingMesh().read<gfx::Attribute::Position>();
  const float ripple = RippleReach(*subset.extend);
  for (const uint32_t vertex : subset.vertices) {
    if (vertex >= positions.size()) continue;
    const math::Vector4 clip = math::transform(positions[vertex], to_screen);
    if (!(clip.w > nearest_w)) {
      whole_ = true;
      return false;
    }
    const float x = clip.x / clip.w * 0.5f + 0.5f, y = 0.5f - clip.y / clip.w * 0.5f;
    const math::RectF around{x - ripple, y - ripple, x + ripple, y + ripple};
    box_ = box_ ? math::RectF{std::min(box_->left, around.left), std::min(box_->top, around.top),
                              std::max(box_->right, around.right), std::max(box_->bottom, around.bottom)}
                : around;
  }
  return true;
}

std::optional<math::RectF> Reach::Result() const {
  if (whole_) return whole_screen;
  if (!box_) return std::nullopt;
  const math::RectF seen{std::max(box_->left, 0.0f), std::max(box_->top, 0.0f), std::min(box_->right, 1.0f),
                         std::min(box_->bottom, 1.0f)};
  if (!(seen.left < seen.right && seen.top < seen.bottom)) return std::nullopt;
  return seen;
}

}  // namespace

std::optional<math::RectF> OffscreenReach(const math::Matrix& view_projection) {
  Reach reach(view_projection);
  for (CModel* model : ModelList) {
    if (!(model->flags & CModel::drawn_flag) || !model->data || !model->IsVisible()) continue;
    model->PlaceFrames();
    const bool told = ForEachMeshContainer(model->data->Root(), [&](D3DFrame& frame, D3DMesh& container) {
      SModelSubsets* records = ModelSubsets(container);
      if (!records) return true;
      return std::ranges::all_of(records->subsets, [&](const SModelSubset& subset) {
        return !ReadsOffscreenImages(subset) || reach.Add(frame, container, subset);
      });
    });
    if (!told) break;
  }
  return reach.Result();
}

math::Rect ReachedPixels(const math::RectF& reach, math::Size image) {
  const float width = static_cast<float>(image.width), height = static_cast<float>(image.height);
  const math::Rect pixels{static_cast<int>(std::floor(reach.left * width)) - filter_texels,
                          static_cast<int>(std::floor(reach.top * height)) - filter_texels,
                          static_cast<int>(std::ceil(reach.right * width)) + filter_texels,
                          static_cast<int>(std::ceil(reach.bottom * height)) + filter_texels};
  return intersection(pixels, math::Rect::at({}, image));
}
