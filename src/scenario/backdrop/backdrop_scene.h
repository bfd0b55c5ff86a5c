#pragma once

#include <memory>
#include <span>
#include <vector>

#include "base/object/ref.h"
#include "device/graphics/resources/texture.h"
#include "effect/kit/emitter.h"
#include "effect/particle/billboard.h"

/// Snow, fireflies, leaves or rain between a story's pictures and its text, as settings.h and camera.h describe them.
/// It is an effect that only story scenes advance and draw, and it ends with the effect list.
class CSceneMgr final : public efEffect::CEmitter {
 public:
  CSceneMgr();

  /// Takes the settings' texture. With `pre_roll` it runs ahead until the screen is filled.
  void Start(bool pre_roll);

  bool Update(double dt) override;
  void Draw() override;

  std::span<const std::unique_ptr<CBillboard>> Particles() const { return particles_; }

 private:
  void EmitBackdropParticle();
  void DrawBackdropParticles() const;

  Ref<D3DTexture> texture_;
  std::vector<std::unique_ptr<CBillboard>> particles_;
};

/// Makes the scene unless there is one, and starts it. Particles in flight stay.
void StartBackdropScene(bool pre_roll);

void ReleaseBackdropScene();

/// Null while there is none.
const CSceneMgr* FindBackdropScene();
