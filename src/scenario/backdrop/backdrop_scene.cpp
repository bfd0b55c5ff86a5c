/*
 * Runs a cloud of billboard particles as a single effect: each step emits new ones at a steady
 * pace, ages those in flight and drops the finished, and drawing sends them through the shared
 * quad batch. `StartBackdropScene` makes or reuses the effect behind the handle. Settings and
 * camera live in the globals `Backdrop` and `BackdropView`, which are read anew at each step, so
 * they may change while the scene runs.
 */
#include "scenario/backdrop/backdrop_scene.h"

#include <algorithm>
#include <utility>

#include "base/files/resource_path.h"
#include "device/graphics/application.h"
#include "effect/list/effect_handle.h"
#include "effect/particle/billboard_camera.h"
#include "effect/particle/quad_batch.h"
#include "scenario/backdrop/camera.h"
#include "scenario/backdrop/particles.h"
#include "scenario/backdrop/settings.h"
#include "scenario/picture/draw_visuals.h"

namespace {

constexpr double pre_roll_step = 0.1;
/// However high a script sets the rate, or however slow the fall, no more are in flight.
constexpr size_t most_particles = 20'000;

EffectHandle<CSceneMgr> backdrop_scene;

struct Pacing {
  double interval;  ///< Between two particles, at a rate of 1.
  int pre_roll_steps;
};

// At a rate of 1, snow comes every 0.05 s, or 20 a second, and 150 steps of 0.1 s run 15 seconds
// ahead, for about 300 flakes.
Pacing PacingOf(BackdropKind kind) {
  switch (kind) {
    case BackdropKind::Snow:
    case BackdropKind::Leaves: return {0.05, 150};
    case BackdropKind::Fireflies: return {0.1, 50};
    case BackdropKind::Rain: return {0.005, 10};
    default: return {};
  }
}

}  // namespace

CSceneMgr::CSceneMgr() : CEmitter(EffectType(Slot::Additive), script_effect_mask, script_effect_mask) {}

void CSceneMgr::Start(bool pre_roll) {
  texture_ = nullptr;
  if (!Backdrop.texture.empty())
    texture_ = D3D_LoadTexture(GetResourcePath(ResourceKey::EffectPicture, Backdrop.texture));
  if (!pre_roll) return;
  for (int steps = PacingOf(Backdrop.kind).pre_roll_steps; steps > 0; --steps) {
    // `Update` does not move the effect's own clock, so the pre-roll has to.
    time += pre_roll_step;
    Update(pre_roll_step);
  }
}

bool CSceneMgr::Update(double dt) {
  if (dt == 0) return true;
  AdvanceBackdropCamera(dt);
  const size_t due = Every(PacingOf(Backdrop.kind).interval / Backdrop.rate, dt).count();
  // The inner minimum keeps the unsigned difference from wrapping. With 19,990 in flight and 50
  // due, 10 are emitted and the other 40 are dropped, not put off.
  const size_t room = most_particles - std::min(particles_.size(), most_particles);
  for (size_t emitted = std::min(due, room); emitted > 0; --emitted) EmitBackdropParticle();
  for (std::unique_ptr<CBillboard>& particle : particles_) {
    particle->time += dt;
    // Finished particles are only emptied here and erased after the loop, since erasing would
    // upset the iteration.
    if (!particle->Update(dt)) particle.reset();
  }
  std::erase(particles_, nullptr);
  return true;
}

void CSceneMgr::EmitBackdropParticle() {
  const math::Vector3 target = D3DApp ? D3DApp->view.target : math::Vector3{};
  // The null of an unknown kind is never stored, so drawing needs no check.
  if (auto particle = MakeBackdropParticle(Backdrop, target)) particles_.push_back(std::move(particle));
}

void CSceneMgr::Draw() {
  ApplyBackdropCamera();
  UpdateBillboardView();
  SetEffectTexture(texture_.get());
  DrawBackdropParticles();
}

void CSceneMgr::DrawBackdropParticles() const {
  QuadBatch& batch = SharedQuadBatch();
  for (const std::unique_ptr<CBillboard>& particle : particles_) particle->FillVertices(batch);
  batch.Flush();
}

void StartBackdropScene(bool pre_roll) {
  if (!backdrop_scene.Find()) backdrop_scene = EffectHandle(SpawnEffect<CSceneMgr>());
  backdrop_scene.Find()->Start(pre_roll);
}

void ReleaseBackdropScene() { backdrop_scene.Delete(); }

const CSceneMgr* FindBackdropScene() { return backdrop_scene.Find(); }
