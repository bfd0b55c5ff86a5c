/*
 * Keeps the front-to-back order of the widgets and tells them when they gain or lose activity or
 * focus. Operations change group numbers or list positions and mark the list disordered; the next
 * ordered read sorts it, and the sort leads to `UpdateActive` and then `UpdateFocus`. Their
 * callbacks may change the list again, so both work from its present state and hold no iterator
 * across a call.
 */
#include "menu/menu2/widget/widgets.h"

#include <algorithm>
#include <utility>

#include "menu/menu2/grid/menu2.h"

namespace menu2 {

CWidgets& GetWidgets() {
  // Never destroyed: a global may hold a widget to the very end.
  static CWidgets& widgets = *new CWidgets;
  return widgets;
}

// A sort already ends in `UpdateActive`, so it is called directly only when no sort was due.
void CWidgets::OnRemoved() {
  if (!SortIfNeeded()) UpdateActive();
}

// Whoever is told may change the list, so each step looks at it afresh.
void CWidgets::UpdateActive() {
  while (CWidget* widget = FirstWronglyActive()) {
    widget->active_ = !widget->active_;
    widget->OnActivate(widget->active_);
  }
  UpdateFocus();
}

CWidget* CWidgets::FirstWronglyActive() {
  const CWidget* front = Front();
  for (const Entry& entry : CurrentEntries()) {
    if (entry.item->active_ != (entry.item->group_ == front->group_)) return entry.item;
  }
  return nullptr;
}

void CWidgets::UpdateFocus() {
  if (const CWidget* front = Front(); focus_ == front) return;
  CWidget* previous = std::exchange(focus_, nullptr);
  // The previous widget may be gone by now, so its pointer is only compared until `Locate` finds
  // it listed.
  if (Locate(previous) != CurrentEntries().end()) previous->OnFocus(false);

  CWidget* front = Front();
  if (std::exchange(focus_, front) != front && front) front->OnFocus(true);
}

void CWidgets::Rearranged() {
  DropBalloon();
  Disorder();
}

uint32_t CWidgets::GetTopGroup() {
  const velmo::scoped_lock_t lock(GetSharedLock());
  Sort();
  const CWidget* front = Front();
  return top_group_ = front ? front->group_ : 1;
}

void CWidgets::Raise(CWidget& widget) {
  const velmo::scoped_lock_t lock(GetSharedLock());
  widget.group_ = ++top_group_;
  Rearranged();
}

void CWidgets::RaiseGroup(CWidget& widget) {
  const velmo::scoped_lock_t lock(GetSharedLock());
  const uint32_t old_group = widget.group_;
  ++top_group_;
  for (const Entry& entry : CurrentEntries()) {
    if (entry.item->group_ == old_group) entry.item->group_ = top_group_;
  }
  if (const auto entry = Locate(&widget); entry != CurrentEntries().end() && widget.visible) MoveToFront(entry);
  Rearranged();
}

void CWidgets::JoinGroup(CWidget& widget, const CWidget& other) {
  const velmo::scoped_lock_t lock(GetSharedLock());
  if (widget.group_ == other.group_) return;
  widget.group_ = other.group_;
  Rearranged();
}

bool CWidgets::BringToFront(const CWidget& widget) {
  const velmo::scoped_lock_t lock(GetSharedLock());
  DropBalloon();
  const auto entry = Locate(&widget);
  if (entry == CurrentEntries().begin() || entry == CurrentEntries().end()) return true;
  if (!widget.visible) return false;
  // This moves it to the front of the whole list; the stable sort then puts it back in its own
  // group. With A in group 2 and B and C in group 1, moving C gives C, A, B, and sorting gives A,
  // C, B.
  MoveToFront(entry);
  Disorder();
  return true;
}

void CWidgets::BringFirstVisibleToFront() {
  const velmo::scoped_lock_t lock(GetSharedLock());
  const auto entry = std::ranges::find_if(CurrentEntries(), [](const Entry& e) { return e.item->visible; });
  if (entry == CurrentEntries().begin() || entry == CurrentEntries().end()) return;
  MoveToFront(entry);
  Rearranged();
}

bool CWidgets::IsFrontOfGroup(const CWidget& widget) {
  const velmo::scoped_lock_t lock(GetSharedLock());
  const auto entry = Find(&widget);
  if (entry == CurrentEntries().end()) return false;
  return entry == CurrentEntries().begin() || (entry - 1)->item->group_ != widget.group_;
}

CWidget* CWidgets::CycleFocus(CWidget* current, bool forwards) {
  const velmo::scoped_lock_t lock(GetSharedLock());
  if (!current) current = Front();
  if (Empty()) return nullptr;

  // Unsigned differences wrap, which closes the ring.
  const auto distance = [&](const CWidget& w) { return forwards ? w.Id() - current->Id() : current->Id() - w.Id(); };
  // With ids 3, 5 and 9, going forwards from 9 the distances are 4294967290 to 3 and 4294967292 to
  // 5, so 3 comes next.
  CWidget* nearest = current;
  for (const Entry& entry : CurrentEntries()) {
    CWidget* other = entry.item;
    if (other == current || !other->visible || other->group_ != current->group_) continue;
    // `nearest == current` admits the first candidate, as no distance is less than the current
    // widget's own, which is 0.
    if (dynamic_cast<CMenu2*>(other) && (nearest == current || distance(*other) < distance(*nearest))) nearest = other;
  }
  BringToFront(*nearest);
  return nearest;
}

}  // namespace menu2
