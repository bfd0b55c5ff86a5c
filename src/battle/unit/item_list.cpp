/*
 * Keeps the items a unit carries and moves them between units on a theft. Position matters:
 * entries below the capacity give passives, so the methods that change this front part end in
 * `refresh_passives`, which resets the owner's item passives and drops its logical snapshot. An
 * entry keeps its source when it changes hands, and a later theft uses that source to tell an item
 * won back from a plain robbery.
 */
#include "battle/unit/item_list.h"

#include <algorithm>

#include "battle/unit/unit.h"
#include "vlib/random/random.h"

namespace velmo::battle::unit {
namespace {

/// Chooses the item of every theft in the battle.
random_t& theft_random() {
  static run_state_t<random_t> random;
  return random.get();
}

bool is_player(const unit_t& unit) { return unit.side == side::player; }

}  // namespace

item_source_t item_source_t::of(const unit_t& unit) {
  return {.battle_id = unit.battle_id,
          .unit_id = unit.unit_id,
          .side = unit.side,
          .main = (unit.flags & flag::main_party) != 0,
          .data = unit.data,
          .unit = unit.weak_from_this()};
}

void item_list_t::add_items(const std::vector<int32_t>& ids) {
  bool added = false;
  for (const int32_t id : ids) {
    if (id == 0) continue;
    entries_.push_back({id, item_source_t::of(*owner_)});
    added = true;
  }
  if (added) refresh_passives();
}

void item_list_t::refresh_passives() {
  std::vector<int32_t> carried;
  for (size_t i = 0; i < entries_.size() && i < capacity_; ++i) carried.push_back(entries_[i].item_id);
  owner_->passives.set_item_passives(carried);
  owner_->invalidate_logical();
}

bool item_list_t::remove_item(int32_t item_id) {
  const auto last_of = [&](size_t end) -> std::optional<size_t> {
    for (size_t i = end; i-- > 0;) {
      if (entries_[i].item_id == item_id) return i;
    }
    return std::nullopt;
  };
  std::optional<size_t> found = last_of(std::min<size_t>(entries_.size(), capacity_));
  if (!found) found = last_of(entries_.size());
  if (!found) return false;
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(*found));
  // Erasing below the capacity also pulls a later entry forward: with capacity 2 and three items,
  // removing index 0 brings the third into effect.
  if (*found < capacity_) refresh_passives();
  return true;
}

int32_t item_list_t::stolen_state() const {
  if (!stolen_) return entries_.empty() ? -1 : 1;
  const bool foreign = std::ranges::any_of(
      entries_, [this](const entry_t& entry) { return entry.source.battle_id != owner_->battle_id; });
  return foreign ? 1 : 0;
}

item_list_t::theft_t item_list_t::steal_random(item_list_t& thief) {
  if (entries_.empty()) return {};
  const size_t index = theft_random().next() % entries_.size();
  // A copy, because the erase below destroys the element.
  const entry_t entry = entries_[index];
  // Robbing oneself returns before the list or `stolen_` changes.
  if (&thief == this) return {entry.item_id, is_player(*owner_) ? outcome_t::by_player : outcome_t::by_other};
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
  thief.entries_.push_back(entry);
  stolen_ = true;
  if (index < capacity_) refresh_passives();
  // The item went to the end, so it counts as carried only if the new size still fits the
  // capacity.
  if (thief.entries_.size() <= thief.capacity_) thief.refresh_passives();
  const unit_t& robber = *thief.owner_;
  if (!is_player(robber)) return {entry.item_id, is_player(*owner_) ? outcome_t::from_player : outcome_t::by_other};
  // Checked before `recovered`, since a main party robber's own item could meet both conditions.
  if (entry.source.battle_id == robber.battle_id) return {entry.item_id, outcome_t::own_item_back};
  if (!is_player(*owner_) && entry.source.main) return {entry.item_id, outcome_t::recovered};
  return {entry.item_id, outcome_t::by_player};
}

}  // namespace velmo::battle::unit
