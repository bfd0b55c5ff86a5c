#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "gamedata/passive/passiveinf.h"
#include "gamedata/rules/conditions.h"
#include "vlib/random/random.h"
#include "vlib/random/shuffle_bag.h"

/// Everything that changes a unit's rules beyond its table stats: the records of its innate passive sets, of the items
/// it carries, of an ability attached to it and of its conditions. The rules read them only through the sorted
/// snapshot that the unit's rules snapshot takes. Main thread only.
///
///     passives.add_condition(*find_condition(poison), logical->rules_side, attacker_id, 0);
///     unit.invalidate_logical();
///     if (has_kind(*passives.snapshot(), passiveinf::kind_t::flyer)) ...
namespace velmo::battle::unit {

class unit_t;

/// A unit's passive records, sorted by kind, as the rules see them at one moment.
using passive_view_t = std::vector<passiveinf::passive_ptr>;

/// One record, with the id that brought it: a passive set, an item or a condition.
struct passive_t {
  passive_t(int32_t id, passiveinf::passive_ptr record, uint32_t condition_flags = 0, int32_t turns = 0,
            uint32_t source = 0)
      : id(id), record(std::move(record)), condition_flags(condition_flags), turns(turns), source(source) {}
  passive_t(passive_t&&) = default;
  passive_t& operator=(passive_t&&) = default;
  virtual ~passive_t() = default;

  int32_t id = 0;
  passiveinf::passive_ptr record;
  uint32_t condition_flags = 0;  ///< The condition's flags word; 0 for other sources.
  /// A condition's remaining duration: positive counts down on one kind of tick, negative up on the other; 0 lasts.
  int32_t turns = 0;
  uint32_t source = 0;  ///< The battle id of the unit that laid a condition.
};

class passive_list_t {
 public:
  /// The bag size of the rolls of the unit's stochastic passives.
  static constexpr int bag_size = 1000;

  passive_list_t() = default;
  /// The list needs nothing of its unit.
  explicit passive_list_t(unit_t&) {}

  /// Appends the records that "btPassive" lists for the id; false when it lists none. Leaves the snapshot alone: the
  /// caller drops it.
  bool add_passive(int32_t id);

  /// The innate sets of a unit at its creation: both for a main party unit and for a special unit of another side,
  /// else one of the two at random.
  void init_passives(int32_t first_id, int32_t second_id, int32_t side, uint32_t flags);

  /// Lays a condition for a unit of the rules side (1 to 3), lengthened by `extension` turns. Returns its duration,
  /// 0 when it is not laid.
  int32_t add_condition(const condition_record_t& condition, int32_t rules_side, uint32_t source, int32_t extension);

  /// Every entry of the id, or of a group's members, and every entry without a record.
  void remove(int32_t id);
  /// One application of a condition: the first entry of each of its records. The disabling group cures the first two
  /// conditions; other groups cure nothing.
  void cure(int32_t id);

  bool has(int32_t id) const;
  /// The largest remaining duration of the id's entries, either way; 0 when none.
  int32_t max_turns(int32_t id) const;
  /// The sources of the entries of the bond condition, ascending, one for each entry.
  std::vector<uint32_t> condition_sources() const;

  /// Replaces the records of the carried items.
  void set_item_passives(const std::vector<int32_t>& item_ids);

  /// The innate ability when it is there, else the first ability, else 0.
  int32_t attached_ability() const;
  /// Attaches an ability in place of any but the innate one. Mode 1 makes every ability known; otherwise the innate
  /// ability stays known if it was, and the new one becomes so when `remember` is set.
  void attach_ability(int32_t id, int32_t mode, bool remember);

  struct tick_result_t {
    std::vector<int32_t> running;  ///< Ids whose duration changed.
    std::vector<int32_t> expired;
  };
  /// Counts the durations of one side of the turn: positive ones without `negative`, negative ones with it.
  tick_result_t tick(bool negative);

  /// The records sorted by kind. Rebuilt after a change; never null.
  std::shared_ptr<const passive_view_t> snapshot() const;
  void drop_snapshot() { snapshot_.reset(); }

  const std::vector<passive_t>& entries() const { return entries_; }

  probability_bags_t bags{bag_size};
  /// The abilities that the player has learned of this unit.
  std::set<int32_t> known_abilities;
  int32_t innate_ability = 0;

 private:
  /// Removes the entries for which the predicate holds, and those without a record; true when any went.
  template <class Predicate>
  bool remove_if(Predicate predicate);

  std::vector<passive_t> entries_;
  mutable std::shared_ptr<const passive_view_t> snapshot_;
  mutable size_t last_count_ = 0;
  random_t random_;
};

/// The condition whose sources `condition_sources` lists: the units that hold the bearer.
inline constexpr int32_t bond_condition = 0x11000101;

// Queries on a snapshot.

bool has_kind(const passive_view_t& view, passiveinf::kind_t kind);
/// A group id stands for its members, and the id of all conditions for every grouped one.
bool has_source(const passive_view_t& view, int32_t id);
/// The records of a group's members, or 1 when a record of a plain id is there.
int32_t count_source(const passive_view_t& view, int32_t id);

}  // namespace velmo::battle::unit
