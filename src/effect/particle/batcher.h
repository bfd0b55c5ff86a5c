#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "effect/list/effect.h"
#include "effect/list/slot.h"
#include "effect/particle/billboard.h"

/// Hands a particle to the batcher of its slot, which advances, draws and in the end deletes it. The pointer is good
/// for setting it up, until the effects are next updated or drawn. Null when there is no such slot.
CBillboard* AddBillboard(std::unique_ptr<CBillboard> billboard);

/// The particles of one slot. It stands in the effect list for as long as it has any. Every kind of particle gives the
/// same vertices, so neighbours in its list that share their texture and depth test are drawn together, in list order.
class CVertexMgr final : public CEffect {
 public:
  explicit CVertexMgr(Slot slot);

  /// Takes the place that was freed last, or a new one.
  CBillboard& Add(std::unique_ptr<CBillboard> billboard);

  bool Update(double dt) override;
  void Draw() override;

  /// With null in the free places.
  std::span<const std::unique_ptr<CBillboard>> Billboards() const { return billboards_; }

 private:
  ~CVertexMgr() override;

  void Remove(size_t place);
  /// The billboard at the place, when it is to be drawn. One that fails to start is removed.
  CBillboard* ShownAndStarted(size_t place);

  std::vector<std::unique_ptr<CBillboard>> billboards_;
  std::vector<size_t> free_places_;
};

/// By slot; null while a slot has no particles.
inline std::array<CVertexMgr*, logic_effect_type> vertexMgrs{};
