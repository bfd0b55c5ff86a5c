/*
 * Forwards a widget's requests about order and pointer to the shared list, which it joins when
 * made and leaves when destroyed.
 */
#include "menu/menu2/widget/widget.h"

#include <utility>

#include "menu/menu2/widget/widgets.h"

namespace menu2 {

// The group is read before `Add`: equal groups keep their list order when sorted, so entering at
// the front puts the widget ahead of the top group.
CWidget::CWidget(math::Vector2 position) : position_(position), group_(GetWidgets().GetTopGroup()) {
  GetWidgets().Add(this);
  RequestPointerWarp();
}

CWidget::~CWidget() { GetWidgets().Remove(this); }

void CWidget::SetVisible(bool now_visible) {
  const bool was_visible = std::exchange(visible, now_visible);
  if (visible && !was_visible) GetWidgets().BringFirstVisibleToFront();
}

bool CWidget::BringToFront() { return visible && GetWidgets().BringToFront(*this); }

void CWidget::RaiseGroup() { GetWidgets().RaiseGroup(*this); }

bool CWidget::JoinGroupOf(const CWidget* other) {
  if (other) GetWidgets().JoinGroup(*this, *other);
  return other != nullptr;
}

bool CWidget::IsFrontOfGroup() const { return GetWidgets().IsFrontOfGroup(*this); }

void CWidget::RequestPointerWarp() {
  warpRequest = WarpRequest::Glide;
  warpForce = false;
  GetWidgets().ExpectPointerWarp();
}

}  // namespace menu2
