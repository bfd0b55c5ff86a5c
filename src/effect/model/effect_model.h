#pragma once

#include <cstdint>

#include "base/object/ref.h"
#include "device/graphics/resources/texture.h"
#include "effect/list/effect.h"
#include "effect/list/slot.h"
#include "effect/model/grid_model.h"
#include "effect/particle/billboard.h"
#include "effect/track/interpolators.h"
#include "platform/gfx/texture_stage.h"
#include "platform/image/argb.h"
#include "platform/math/matrix.h"
#include "platform/math/plane.h"
#include "platform/math/vector.h"

struct SEffectModelParam {
  math::Vector3 pos;
  math::Vector3 scale;
  float rot = 0;
  uint32_t color0 = argb::white;  ///< Of the first row.
  uint32_t color1 = argb::white;  ///< Of the last row. Only its alpha counts, and only through `alphaTrack`.
  UvRect uv = whole_texture;
};

/// A shock ring, cone, dome or crystal that follows its tracks for a fixed time. Effects make them with the builders
/// of effect/kit/.
class CEffectModel final : public CEffect {
 public:
  CEffectModel(double lifetime, const SEffectModelParam& start, Slot slot)
      : CEffect(EffectType(slot)), init(start), cur(start), lifetime(lifetime), model(start.color0) {}

  bool Update(double dt) override;
  void Draw() override;

  math::Matrix WorldMatrix() const;

  SEffectModelParam init;
  SEffectModelParam cur;
  double lifetime;
  C3DModel model;
  Ref<D3DTexture> texture;

  math::Vector3 axis{0, 1, 0};  ///< A unit vector.
  bool oriented = false;        ///< Its y axis is laid onto `axis`. Otherwise it turns about `axis`.
  bool faceCamera = false;      ///< After that, its y axis is turned towards the eye.
  bool cullOn = false;
  bool zEnable = true;
  bool clipOn = false;
  math::Plane clipPlane;
  gfx::Address addressMode = gfx::Address::Wrap;
  Ease alphaEase = EaseLinear;  ///< From the alpha of the first row to that of the last.

  /// Called in place of each update once the lifetime is over. Answers whether the model stays.
  bool (*onEnd)(CEffectModel& model) = nullptr;
  int onEndData = 0;

  Vec3Track posTrack;
  Vec3Track scaleTrack;
  FloatTrack rotTrack;
  Vec4Track uvTrack;
  FloatTrack alphaTrack;  ///< A factor on both start alphas, from the start value 1.

 private:
  void Fade(float factor);
};
