#pragma once

#include <array>
#include <cstdint>

#include "base/object/ref.h"
#include "device/graphics/resources/texture.h"
#include "effect/list/effect.h"
#include "effect/list/slot.h"
#include "effect/particle/billboard.h"
#include "effect/track/paths.h"
#include "platform/math/vector.h"

/// A flickering bolt from `start` through `control` to `end`, which lasts until its owner ends it. Set `segments` and
/// `lastPoint`, and `Refresh` it once.
class CEffectThunder : public CEffect {
 public:
  static constexpr int max_segments = 32;

  CEffectThunder(math::Vector3 start, math::Vector3 control, math::Vector3 end, float width, float jitter,
                 float refresh_interval, Slot slot = Slot::Additive);

  /// Gives it a new zigzag.
  void Refresh();

  bool Update(double dt) override;
  void Draw() override;

  Ref<D3DTexture> texture;
  float width;   ///< Half its width, in world units.
  float jitter;  ///< How far a point may stray from the smooth path.
  int segments = 0;
  double refreshInterval;  ///< 0 freezes it.
  uint32_t color = 0xFFFFA0FF;
  UvRect uv{0, 0, 0.25f, 0.25f};  ///< Of the first segment; the others follow below it.
  int firstPoint = 0;             ///< The part that is shown.
  int lastPoint = 0;
  bool capped = false;  ///< It ends in points of `capColor`.
  uint32_t capColor = 0xFF603EFA;
  bool zEnable = true;

 private:
  efEffect::Arch path_;
  int builtSegments_ = -1;
  std::array<math::Vector3, max_segments + 1> points_;
};

/// A bolt that fades out. Unless it is given a texture, it takes one that suits its slot.
class CLightningVolt final : public CEffectThunder {
 public:
  /// With a `jitter` of 0, it is as jagged as suits its length and width.
  CLightningVolt(math::Vector3 start, math::Vector3 end, float width, float jitter, int segment_count, double lifetime,
                 Slot slot = Slot::Additive);

  bool Update(double dt) override;

  double lifetime;
};

/// A bolt that strikes `point` from `height` above it. One whose width is 0 or not a number is never seen.
CLightningVolt& SpawnLightningVolt(math::Vector3 point, float height, float width, double lifetime);
