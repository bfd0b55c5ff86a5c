/*
 * Keeps one list of particles for each slot in use, made when the first particle is added. The
 * update advances the particles and removes the finished ones; the draw then collects the visible
 * ones in a shared batch, which it flushes whenever the texture or the depth test changes. Places
 * are emptied rather than erased, so an index stays good while particles come and go.
 */
#include "effect/particle/batcher.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "device/graphics/application.h"
#include "device/graphics/state/guards.h"
#include "effect/list/effect_list.h"
#include "effect/list/effect_pass.h"
#include "effect/list/slot.h"
#include "effect/particle/quad_batch.h"

namespace {

/// What the particles of one draw call have in common.
struct Look {
  const D3DTexture* texture;
  bool depth_test;

  bool operator==(const Look&) const = default;
};

/// A delay runs out whatever the masks are, and what is left of its last step counts as lived.
bool Advance(CBillboard& billboard, double dt) {
  double step = dt * billboard.timeScale;
  // Time left over from the delay carries on as age: at -0.1, a step of 0.25 leaves 0.15.
  if (billboard.time < 0) {
    billboard.time += step;
    if (billboard.time < 0) return true;
  }
  // Until it has started it gets a step of 0, so that it is seen at its start before it ages.
  if (!billboard.started || !(billboard.updateMask & globalUpdateMask)) step = 0;
  billboard.time += step;
  if (!billboard.Update(step)) return false;
  billboard.started = true;
  return true;
}

bool IsShown(const CBillboard* billboard) {
  return billboard && billboard->time >= 0 && (billboard->drawMask & globalDrawMask);
}

void Apply(const Look& look) {
  SetEffectTexture(look.texture);
  D3D_State().depth.test = look.depth_test;
}

}  // namespace

CBillboard* AddBillboard(std::unique_ptr<CBillboard> billboard) {
  if (!billboard) return nullptr;
  const auto slot = static_cast<size_t>(billboard->slot);
  if (slot >= vertexMgrs.size()) return nullptr;
  // The constructor enters itself in the table, so the next line finds it there.
  if (!vertexMgrs[slot]) SpawnEffect<CVertexMgr>(billboard->slot);
  return &vertexMgrs[slot]->Add(std::move(billboard));
}

CVertexMgr::CVertexMgr(Slot slot) : CEffect(EffectType(slot), every_effect_mask, every_effect_mask) {
  vertexMgrs.at(type) = this;
}

CVertexMgr::~CVertexMgr() { vertexMgrs[type] = nullptr; }

CBillboard& CVertexMgr::Add(std::unique_ptr<CBillboard> billboard) {
  // A reused place can lie before older particles, so list order is not order of age.
  if (free_places_.empty()) return *billboards_.emplace_back(std::move(billboard));
  const size_t place = free_places_.back();
  free_places_.pop_back();
  return *(billboards_[place] = std::move(billboard));
}

void CVertexMgr::Remove(size_t place) {
  // The place must hold a particle: freed twice, it would be given to two.
  billboards_[place].reset();
  free_places_.push_back(place);
}

bool CVertexMgr::Update(double dt) {
  // By index, since after-images join the list on the way.
  for (size_t place = 0; place < billboards_.size(); ++place) {
    // The list may grow during the call, which moves the pointers in it but not the particle.
    CBillboard* const billboard = billboards_[place].get();
    if (billboard && !Advance(*billboard, dt)) Remove(place);
  }
  free_places_.reserve(billboards_.capacity());  // Drawing removes particles too, and must not allocate.
  return billboards_.size() > free_places_.size();
}

void CVertexMgr::Draw() {
  gfx::State& state = D3D_State();
  const ScopedSamplerState wrap_u(&gfx::Sampler::address_u, gfx::Address::Wrap);
  const ScopedSamplerState wrap_v(&gfx::Sampler::address_v, gfx::Address::Wrap);
  const gfx::Scoped depth_test(state.depth.test, false);
  const gfx::Scoped lighting(state.lighting, false);
  state.world = {};

  QuadBatch& batch = SharedQuadBatch();
  std::optional<Look> batch_look;
  for (size_t place = 0; place < billboards_.size(); ++place) {
    CBillboard* const billboard = ShownAndStarted(place);
    if (!billboard) continue;
    if (const Look look{billboard->texture.get(), billboard->zEnable}; look != batch_look) {
      // What waits must be drawn under its own look first. Textures A, A, B, A take three draws.
      batch.Flush();
      Apply(batch_look.emplace(look));
    }
    billboard->FillVertices(batch);
  }
  batch.Flush();
}

CBillboard* CVertexMgr::ShownAndStarted(size_t place) {
  CBillboard* const billboard = billboards_[place].get();
  if (!IsShown(billboard)) return nullptr;
  // One that was made after this frame's update is shown as it starts.
  if (!billboard->started && !billboard->Update(0)) {
    Remove(place);
    return nullptr;
  }
  return billboard;
}
