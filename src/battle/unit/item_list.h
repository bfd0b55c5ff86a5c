#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gamedata/player/unit_dat.h"

namespace velmo::battle::unit {

class unit_t;

/// Where a carried item came from: the unit that brought it into the battle.
struct item_source_t {
  uint32_t battle_id = 0;
  int32_t unit_id = 0;
  int32_t side = 0;
  bool main = false;  ///< A main party unit.
  std::weak_ptr<unit_dat_t> data;
  std::weak_ptr<unit_t> unit;

  static item_source_t of(const unit_t& unit);
};

/// The items a unit carries in the battle. Only the first `capacity` count as carried and give their passives; items
/// change hands only by theft. Main thread only.
class item_list_t {
 public:
  struct entry_t {
    int32_t item_id = 0;
    item_source_t source;
  };

  /// What a theft did, by who stole from whom.
  enum class outcome_t : int32_t {
    nothing = 0,
    by_player = 2,      ///< A player unit took an item, or tried to rob itself.
    by_other = 3,       ///< Another unit took an item from a unit that is not the player's, or tried to rob itself.
    from_player = 4,    ///< Another unit took an item from the player's side.
    recovered = 5,      ///< A player unit took back from another side an item that came from the party.
    own_item_back = 6,  ///< A player unit took back an item that came from itself.
  };

  struct theft_t {
    int32_t item_id = 0;
    outcome_t outcome = outcome_t::nothing;
  };

  item_list_t(unit_t& owner, int32_t capacity) : owner_(&owner), capacity_(static_cast<uint32_t>(capacity)) {}

  /// Adds every id but 0, with the owner as its source.
  void add_items(const std::vector<int32_t>& ids);
  /// Uses an item up: the last carried one of the id, else the last one beyond the capacity.
  bool remove_item(int32_t item_id);
  /// 1 while something is carried and nothing was ever stolen, -1 while nothing is; after a theft, whether the list
  /// holds an item from another unit (1) or not (0).
  int32_t stolen_state() const;
  /// Moves a randomly chosen item to the end of the thief's list.
  theft_t steal_random(item_list_t& thief);
  /// Counts the list as robbed, as a theft that found nothing to take or that took money does.
  void mark_stolen() { stolen_ = true; }

  const std::vector<entry_t>& entries() const { return entries_; }
  std::vector<entry_t>& entries() { return entries_; }
  uint32_t capacity() const { return capacity_; }
  unit_t& owner() const { return *owner_; }

  /// Gives the owner the passives of its first `capacity` items.
  void refresh_passives();

 private:
  unit_t* owner_;
  uint32_t capacity_;
  std::vector<entry_t> entries_;
  bool stolen_ = false;
};

}  // namespace velmo::battle::unit
