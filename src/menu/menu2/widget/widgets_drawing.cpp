#include <algorithm>
#include <utility>

#include "device/graphics/application.h"
#include "menu/frame/draw_scope.h"
#include "menu/menu2/widget/widgets.h"
#include "platform/gfx/scoped.h"

namespace menu2 {

void CWidgets::DrawAll() {
  if (!Empty()) {
    const velmo::scoped_lock_t lock(GetSharedLock());
    const DrawStateScope scope(false);
    const bool can_mask = stencil_max_ ? *stencil_max_ > 0 : ProbeStencil();
    if (const int group_count = can_mask ? CountGroups() : 0; group_count > 1) {
      DrawMasked(group_count);
    } else {
      Traverse(Walk::BackToFront, [&](CWidget& widget) {
        if (IsDue(widget)) DrawWidget(widget);
      });
    }
  }
  DrawBalloon();
}

void CWidgets::NextDrawFrame() { last_drawn_frame_ = std::exchange(draw_frame_, NextNonZero(draw_frame_)); }

bool CWidgets::ProbeStencil() {
  const gfx::Device* device = D3D_Device();
  const int bits = device && device->depth_buffer() ? gfx::stencil_bits(device->depth_buffer()->format()) : 0;
  stencil_max_ = (1 << bits) - 1;
  return bits > 0;
}

bool CWidgets::IsDue(const CWidget& widget) const {
  return widget.draw_frame_ != draw_frame_ && widget.drawn && widget.group_ >= floorGroup;
}

void CWidgets::DrawWidget(CWidget& widget) const {
  widget.draw_frame_ = draw_frame_;
  widget.Draw();
}

int CWidgets::CountGroups() {
  int count = 0;
  std::optional<uint32_t> group;
  Traverse(Walk::BackToFront, [&](const CWidget& widget) {
    if (IsDue(widget) && std::exchange(group, widget.group_) != widget.group_) ++count;
  });
  return count;
}

/// Visits the widgets that are due, each with its group's stencil value. These rise towards the front, and leave the
/// highest to the active group; groups share one when there are too few.
void CWidgets::TraverseLayers(int group_count, const std::function<void(CWidget&, uint32_t layer)>& visit) {
  const int highest = std::max(*stencil_max_ - 1, 0);
  int layer = std::max(*stencil_max_ - group_count, 1);
  std::optional<uint32_t> group;
  Traverse(Walk::BackToFront, [&](CWidget& widget) {
    if (!IsDue(widget)) return;
    if (std::exchange(group, widget.group_) != widget.group_) layer = std::min(layer + 1, highest);
    const auto alive = widget.KeepAlive();
    visit(widget, static_cast<uint32_t>(widget.active_ ? *stencil_max_ : layer));
  });
}

void CWidgets::DrawMasked(int group_count) {
  using gfx::Compare;
  gfx::Device* device = D3D_Device();
  if (!device) return;
  gfx::State& state = device->state();
  device->clear({.stencil = 0});

  // The first pass fails the depth test everywhere, and so leaves only the front-most layer of each pixel behind.
  const gfx::Scoped alpha_test(state.alpha_test, {.enabled = true, .compare = Compare::Greater});
  const gfx::Scoped depth(state.depth, {.write = false, .compare = Compare::Never});
  const gfx::Scoped stencil(state.stencil, {.enabled = true, .depth_fail = gfx::StencilOp::Replace});
  TraverseLayers(group_count, [&](CWidget& widget, uint32_t layer) {
    state.stencil.reference = layer;
    DrawWidget(widget);
    --widget.draw_frame_;  // It is still due in the second pass.
  });

  state.depth.compare = Compare::Always;
  state.stencil.depth_fail = gfx::StencilOp::Keep;
  TraverseLayers(group_count, [&](CWidget& widget, uint32_t layer) {
    state.stencil.compare = widget.active_ ? Compare::Always : Compare::GreaterEqual;
    state.stencil.reference = layer;
    DrawWidget(widget);
  });
  device->clear({.stencil = 0});
}

}  // namespace menu2
