#pragma once

#include <cstdint>

#include "base/object/ref.h"
#include "device/graphics/resources/texture.h"
#include "effect/list/effect.h"
#include "effect/list/slot.h"
#include "effect/track/interpolators.h"
#include "platform/image/argb.h"
#include "platform/math/rect.h"
#include "platform/math/vector.h"

class QuadBatch;

/// A part of a texture: left, top, right and bottom as x, y, z and w.
using UvRect = math::Vector4;
constexpr UvRect whole_texture{0, 0, 1, 1};

/// What a particle looks like at one moment.
struct SBillboardParam {
  math::Vector3 pos;     ///< Of the anchor.
  math::Vector2 size;    ///< Half the width and half the height, in world units.
  math::Vector2 center;  ///< The anchor. (0, 0) is the middle, (1, 0) the right edge and (0, 1) the bottom edge.
  float rot = 0;
  uint32_t color = argb::white;
  UvRect uv = whole_texture;
};

constexpr SBillboardParam MakeBillboardParam(math::Vector3 pos, math::Vector2 size, uint32_t color,
                                             UvRect uv = whole_texture, float rot = 0) {
  return {.pos = pos, .size = size, .rot = rot, .color = color, .uv = uv};
}

/// A particle: one textured quad that faces the camera, and whose look follows its tracks for a fixed time. Effects
/// make them with the builders of effect/kit/. Most go to a batcher (batcher.h); whoever keeps one instead advances
/// its `time`, and updates and draws it.
class CBillboard {
 public:
  CBillboard(double lifetime, const SBillboardParam& start, Slot slot);
  CBillboard(const CBillboard&) = default;
  virtual ~CBillboard() = default;

  /// Works out `cur` for the present `time`, which has already grown by `dt`. False once the lifetime is over.
  virtual bool Update(double dt);

  /// Adds its quad as `BillboardCamera` sees it, or nothing when it is behind the camera.
  virtual void FillVertices(QuadBatch& batch) const;

  /// Draws it alone, with its texture and the device's present state.
  void Draw() const;

  /// Its extent in the world's x and y, with the top above the bottom.
  math::RectF GetRect() const;

  // What every frame reads stands first.
  double time = 0;  ///< Negative while its start is delayed.
  double timeScale = 1;
  double lifetime;
  uint32_t updateMask;
  uint32_t drawMask = normal_effect_mask;
  Slot slot;
  bool started = false;
  bool zEnable = true;
  Ref<D3DTexture> texture;
  SBillboardParam cur;
  SBillboardParam init;
  float alpha;  ///< The start value of `alphaTrack`, 0 to 1.

  Vec3Track posTrack;
  Vec2Track sizeTrack;
  Vec2Track centerTrack;
  FloatTrack rotTrack;
  Vec4Track colorTrack;   ///< In the channels of channels.h.
  FloatTrack alphaTrack;  ///< Wins over the alpha of `colorTrack`.
  Vec4Track uvTrack;

 protected:
  /// The edges around the anchor, with y pointing up.
  math::RectF Extent() const;

  /// The darkening pass takes a colour's alpha into account only through its red, green and blue.
  uint32_t VertexColor(uint32_t color) const;
};
