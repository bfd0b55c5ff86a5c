/*
 * Moves a bent grid along its tracks and draws it with its own transform, texture window and
 * states. `Update` derives the current values from the initial ones and the age, and `Draw` reads
 * only the current ones. Alpha is the exception: it is written into the model's vertices when it
 * changes.
 */
#include "effect/model/effect_model.h"

#include "device/graphics/application.h"
#include "device/graphics/geometry/rotations.h"
#include "device/graphics/state/guards.h"
#include "effect/particle/billboard_camera.h"
#include "effect/particle/primitive.h"
#include "effect/particle/quad_batch.h"
#include "effect/track/channels.h"
#include "effect/track/paths.h"

using math::Matrix;

namespace {

Matrix TextureTransform(UvRect uv) {
  Matrix transform = Matrix::scaling({uv.z - uv.x, uv.w - uv.y, 1});
  // The third row shifts a 2D texture coordinate. With a `uv` from 0.25 to 0.5 across, u = 1
  // becomes 1 * 0.25 + 0.25 = 0.5.
  transform.set_row(2, {uv.x, uv.y, 1});
  return transform;
}

}  // namespace

bool CEffectModel::Update(double) {
  // Without `onEnd` the effect leaves the list here; with it, the tracks no longer run and the
  // callback decides at each update.
  if (!(time < lifetime)) return onEnd && onEnd(*this);
  const Age age{time, lifetime};
  posTrack.Apply(cur.pos, init.pos, age);
  scaleTrack.Apply(cur.scale, init.scale, age);
  rotTrack.Apply(cur.rot, init.rot, age);
  uvTrack.Apply(cur.uv, init.uv, age);
  if (alphaTrack) Fade(alphaTrack.At(1, age));
  return true;
}

// The rows are left alone until an alpha changes, so a gradient of the creator's lasts while the factor is 1.
void CEffectModel::Fade(float factor) {
  const uint8_t first = argb::alpha(FadeAlpha(init.color0, factor)), last = argb::alpha(FadeAlpha(init.color1, factor));
  // Compares the 8-bit alphas, so a change of factor too small to alter them rewrites no vertices.
  if (first == argb::alpha(cur.color0) && last == argb::alpha(cur.color1)) return;
  first == last ? model.SetAlpha(first) : model.SetAlphaGradient(first, last, alphaEase);
  cur.color0 = argb::with_alpha(cur.color0, first);
  cur.color1 = argb::with_alpha(cur.color1, last);
}

Matrix CEffectModel::WorldMatrix() const {
  Matrix rotation = Orientation(cur.rot, axis, oriented);
  if (faceCamera) rotation *= RotationAxisBetween(efEffect::Up(), -BillboardCamera.dir).ToMatrix();
  // Scaling comes first and so acts along the model's own axes; translation comes last, so the
  // rotation doesn't swing the model about the world's origin.
  return Matrix::scaling(cur.scale) * rotation * Matrix::translation(cur.pos);
}

void CEffectModel::Draw() {
  gfx::State& state = D3D_State();
  // Left set afterwards: `DrawEffectPass` restores the world matrix, while the states below have
  // guards of their own.
  state.world = WorldMatrix();
  SetEffectTexture(texture.get());
  const gfx::Scoped transforming(state.stages[0].transform, true);
  const gfx::Scoped transform(state.texture_transforms[0], TextureTransform(cur.uv));
  const gfx::Scoped cull(state.cull, cullOn ? gfx::Cull::CounterClockwise : gfx::Cull::None);
  const gfx::Scoped depth_test(state.depth.test, zEnable);
  const ScopedSamplerState address_u(&gfx::Sampler::address_u, addressMode);
  const ScopedSamplerState address_v(&gfx::Sampler::address_v, addressMode);
  // Without a clip plane of its own, the model keeps the one already in force.
  const gfx::Scoped clip(state.clip, clipOn ? gfx::ClipPlane{true, clipPlane} : state.clip);
  model.Draw();
}
