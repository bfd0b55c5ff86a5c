/*
 * Turns weakly held requests into one cursor state. Pushing shows nothing by itself; `apply` picks
 * a winner and shows it, and `refresh` and `prune` first tidy the requests and then go through
 * `apply` too. Once no request is left, `resting_place` decides whether the cursor stays hidden,
 * and is compared with the pointer until that moves.
 */
#include "world/core/cursor_arbiter.h"

#include <ranges>

#include "vlib/node/weak_entries.h"

namespace velmo::core {

std::shared_ptr<CSRTYPE> cursor_arbiter_t::push(int32_t key, CSRTYPE state) {
  if (!requests_) requests_ = requests_t{};
  auto& list = requests_->by_key[key];
  remove_expired(list);
  auto request = std::make_shared<CSRTYPE>(state);
  list.push_back(request);
  cursor_changed_ = state != cursor_state::hidden;
  return request;
}

void cursor_arbiter_t::apply(bool focused) {
  if (!focused) {
    follow_pointer();
    if (cursor_kind_ != cursor_state::normal) show(cursor_state::normal);
    // Comes after `show`, which sets it to true.
    cursor_changed_ = false;
  } else if (!requests_) {
    show(cursor_state::normal);
  } else if (const std::shared_ptr<CSRTYPE> winner = find_winner()) {
    follow_pointer();
    show(*winner);
  } else {
    apply_unrequested();
  }
}

void cursor_arbiter_t::refresh() {
  if (!requests_) requests_ = requests_t{};
  trim();
  if (requests_->by_key.empty()) requests_->resting_place = pointer_.get().position;
  cursor_changed_ = false;
  apply(true);
}

void cursor_arbiter_t::prune() {
  if (requests_) {
    trim();
    if (requests_->by_key.empty()) requests_.reset();
  }
  apply(true);
}

std::shared_ptr<CSRTYPE> cursor_arbiter_t::find_winner() {
  for (auto& [key, list] : requests_->by_key) {
    for (const std::weak_ptr<CSRTYPE>& entry : std::views::reverse(list)) {
      if (auto request = entry.lock()) return request;
    }
    // The emptied list keeps its key, which tells `apply_unrequested` that the requests have only
    // now run out.
    list.clear();
  }
  return nullptr;
}

void cursor_arbiter_t::trim() {
  for (auto& [key, list] : requests_->by_key) remove_expired(list);
  std::erase_if(requests_->by_key, [](const auto& entry) { return entry.second.empty(); });
}

void cursor_arbiter_t::follow_pointer() {
  // A resting place moves along while a request is in force, so that only a move made after its
  // end brings the cursor back.
  if (requests_ && requests_->resting_place) requests_->resting_place = pointer_.get().position;
}

void cursor_arbiter_t::apply_unrequested() {
  const inputter::pointer_t& pointer = pointer_.get();
  if (!requests_->by_key.empty()) {
    requests_->by_key.clear();
    // If the cursor shown last was the hidden one, it stays hidden until the pointer leaves this
    // spot.
    if (!cursor_changed_) requests_->resting_place = pointer.position;
  }
  if (!requests_->resting_place) {
    requests_.reset();
  } else if (pointer.inside && pointer.position != *requests_->resting_place) {
    requests_->resting_place.reset();
  } else {
    return show(cursor_state::hidden);
  }
  show(cursor_state::normal);
}

void cursor_arbiter_t::show(CSRTYPE state) {
  const bool visible = state != cursor_state::hidden;
  if (!visible && cursor_kind_ != cursor_state::hidden) SetCursorState(cursor_state::refresh);
  SetCursorState(state);
  cursor_kind_ = state;
  cursor_changed_ = visible;
}

}  // namespace velmo::core
