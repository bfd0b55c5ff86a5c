#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/object/ref.h"
#include "device/graphics/resources/texture.h"
#include "effect/list/effect.h"
#include "effect/particle/billboard.h"
#include "platform/math/vector.h"

/// The ribbon that trails behind a moving point. It ends when all its points have aged out and its heads are gone.
///
///     beam_ = MakeRef<CEffectBeam>(color, false, 0.2, width, -20.0f);
///     beam_->texture = LoadEffectTexture("beam_00");
///     beam_->PushPoint(position);  // again and again
class CEffectBeam final : public CEffect {
 public:
  CEffectBeam(uint32_t color, bool alpha_fade, double point_lifetime, float width, float scroll);

  /// Beyond 129 points, the oldest is dropped.
  void PushPoint(math::Vector3 point);

  /// Moves the newest point.
  void MoveHead(math::Vector3 point);

  bool IsOver() const { return allExpired_ && heads.empty(); }

  bool Update(double dt) override;
  void Draw() override;

  /// Particles that live by the beam's clock, and glow on its newest point. One that has ended is null.
  std::vector<std::unique_ptr<CBillboard>> heads;

  Ref<D3DTexture> texture;
  uint32_t color;
  float acrossStart = 0;  ///< The texture's u at the ribbon's two edges.
  float acrossEnd = 1;
  float width;  ///< Half its width, in world units.
  double pointLifetime;
  float scroll;    ///< Of the texture's v, in a second.
  bool alphaFade;  ///< Old points fade. Otherwise they narrow.
  bool zEnable = true;

 private:
  void AgePoints(double dt);
  void UpdateHeads(double dt);
  void DrawRibbon() const;
  void DrawHead(CBillboard& head) const;

  // Oldest first.
  std::vector<math::Vector3> points_;
  std::vector<double> ages_;
  std::vector<float> along_;  ///< The texture's v.
  bool allExpired_ = true;
};
