/*
 * Keeps the passive records attached to a unit, whether innate, from items, from abilities or from
 * conditions. One id becomes one entry for each of its records in the passive table, and the class
 * of the id tells later which entries to replace. Methods that change the set of records drop the
 * cached snapshot, and the next `snapshot` call builds a new view sorted by kind, the order
 * `logical_t` needs for its binary searches. A condition id may also name a group, which is
 * matched by flags instead of by equality.
 */
#include "battle/unit/passive_list.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "gamedata/passive/passive_table.h"
#include "gamedata/tables/ids.h"
#include "vlib/random/shuffle.h"

namespace velmo::battle::unit {
namespace {

using passiveinf::find_passives;

constexpr int32_t first_disabling_condition = 0x11000001;
constexpr int32_t second_disabling_condition = 0x11000002;
constexpr int rules_sides = 3;

/// Chooses between the two innate sets of an ordinary unit.
random_t& innate_random() {
  static run_state_t<random_t> random;
  return random.get();
}

/// A condition id whose number, read as a signed 24-bit value, is below 1 stands for a group.
bool is_group_id(int32_t id) {
  // Sign extension by hand: the number 0xFFFFFF reads as -1 and so names a group, as does 0, while
  // 5 names a single condition.
  const int32_t number = number_of(id);
  const int32_t signed_number = number >= 1 << (id_number_bits - 1) ? number - (1 << id_number_bits) : number;
  return class_of(id) == id_class_t::condition && signed_number < 1;
}

// Ids of other classes are never groups, but a number of 0 is not plain in any class.
bool is_plain_id(int32_t id) { return !is_group_id(id) && number_of(id) > 0; }

bool in_group(int32_t group_id, uint32_t condition_flags) {
  return (condition_flags & condition_flag::grouped) && condition_in_group(group_id, condition_flags);
}

/// Whether an entry or a record of that id and those flags is one that the id names.
bool named_by(int32_t id, int32_t entry_id, uint32_t condition_flags) {
  return is_group_id(id) ? in_group(id, condition_flags) : entry_id == id;
}

bool is_ability(int32_t id) { return class_of(id) == id_class_t::ability; }
bool is_item_set(int32_t id) { return class_of(id) == id_class_t::skill_item || class_of(id) == id_class_t::equipment; }

// `unique` drops only neighbouring duplicates, so the sort must come first.
void sort_unique(std::vector<int32_t>& ids) {
  std::ranges::sort(ids);
  ids.erase(std::ranges::unique(ids).begin(), ids.end());
}

}  // namespace

// Entries without a record go as well, whatever the predicate says, and they count towards the
// result.
template <class Predicate>
bool passive_list_t::remove_if(Predicate predicate) {
  const size_t before = entries_.size();
  std::erase_if(entries_, [&](const passive_t& entry) { return !entry.record || predicate(entry); });
  return entries_.size() != before;
}

// Does not drop the snapshot itself; the methods here that call it do so once after their
// additions. An id without records changes nothing and returns false.
bool passive_list_t::add_passive(int32_t id) {
  if (id == 0) return false;
  const passiveinf::passive_list_t& records = find_passives(id);
  if (records.empty()) return false;
  for (const passiveinf::passive_ptr& record : records) entries_.emplace_back(id, record);
  return true;
}

void passive_list_t::init_passives(int32_t first_id, int32_t second_id, int32_t side, uint32_t flags) {
  constexpr uint32_t main_party_flag = 0x8000;
  constexpr uint32_t special_flag = 0x2;
  innate_ability = 0;
  const bool takes_both = side == player_side ? (flags & main_party_flag) : (flags & special_flag);
  bool added = false;
  const auto take = [&](int32_t id) {
    if (!add_passive(id)) return false;
    if (side == player_side) known_abilities.insert(id);
    // The innate ability is the first id that really had records, so with both sets taken it is
    // the second if the first had none.
    if (!added) innate_ability = id;
    added = true;
    return true;
  };
  if (takes_both) {
    take(first_id);
    take(second_id);
  } else {
    // One of the two sets is taken at random; the other steps in only if the chosen one has no
    // records.
    std::array<int32_t, 2> ids{first_id, second_id};
    shuffle(ids, innate_random());
    if (!take(ids[0])) take(ids[1]);
  }
  if (added) drop_snapshot();
}

// Returns the signed duration that was attached, or 0 when the condition did not land.
int32_t passive_list_t::add_condition(const condition_record_t& condition, int32_t rules_side, uint32_t source,
                                      int32_t extension) {
  const passiveinf::passive_list_t& records = find_passives(condition.id);
  if (records.empty() || rules_side < 1 || rules_side > rules_sides) return 0;
  const auto [lo, hi] = condition.turns[rules_side - 1];
  const int64_t low = std::abs(int64_t{lo});
  const int64_t high = std::abs(int64_t{hi});
  int64_t turns = lo;
  // The draw works on magnitudes and restores the sign of the first bound: {2, 4} gives 2 + (0 to
  // 2), and {-2, -4} gives -2 to -4. If the second magnitude is not larger, the first bound
  // stands.
  if (low < high) {
    const int64_t drawn = low + random_.next() % (high + 1 - low);
    turns = lo < 0 ? -drawn : drawn;
  }
  // An extension lengthens the magnitude and keeps the sign: -2 with 1 becomes -3. Shortening
  // stops at one turn, so 2 with -5 becomes 1, and a duration of 0 is not extended.
  if (extension != 0) {
    if (turns == 0) return 0;
    const int64_t longer = std::abs(turns) + extension;
    turns = (longer > 0 ? longer : 1) * (turns < 0 ? -1 : 1);
  }
  if (turns == 0) return 0;
  // The lower bound leaves out INT32_MIN, whose magnitude does not fit in 32 bits.
  const auto duration = static_cast<int32_t>(std::clamp<int64_t>(turns, INT32_MIN + 1, INT32_MAX));
  // Removal waits until the duration is known not to be 0, so a condition that fails to land
  // leaves the old entries. It must also precede the additions, or it would take the new ones
  // away.
  if (condition.has(condition_flag::replaces_itself)) remove(condition.id);
  if (condition.replaces != 0) remove(condition.replaces);
  for (const passiveinf::passive_ptr& record : records) {
    entries_.emplace_back(condition.id, record, condition.flags, duration, source);
  }
  drop_snapshot();
  return duration;
}

// Takes every entry the id names, all members of a group included, unlike `cure`.
void passive_list_t::remove(int32_t id) {
  if (remove_if([id](const passive_t& entry) { return named_by(id, entry.id, entry.condition_flags); })) {
    drop_snapshot();
  }
}

void passive_list_t::cure(int32_t id) {
  if (id == condition_group::disabling) {
    cure(first_disabling_condition);
    cure(second_disabling_condition);
    return;
  }
  if (!is_plain_id(id)) return;
  // Removes one entry for each distinct record, so a condition attached twice is cured once:
  // records A, B, A, B leave A, B. Group ids other than the disabling one were turned away above.
  std::vector<const passiveinf::passiveinf_t*> cured;
  const bool removed = std::erase_if(entries_, [&](const passive_t& entry) {
                         if (entry.id != id || std::ranges::find(cured, entry.record.get()) != cured.end())
                           return false;
                         cured.push_back(entry.record.get());
                         return true;
                       }) > 0;
  if (removed) drop_snapshot();
}

bool passive_list_t::has(int32_t id) const {
  // The disabling group is answered through its two fixed ids, not through flags; other group ids
  // give false.
  if (id == condition_group::disabling) return has(first_disabling_condition) || has(second_disabling_condition);
  if (!is_plain_id(id)) return false;
  return std::ranges::any_of(entries_, [id](const passive_t& entry) { return entry.id == id; });
}

int32_t passive_list_t::max_turns(int32_t id) const {
  int64_t longest = 0;
  for (const passive_t& entry : entries_) {
    // Compares magnitudes, so both signs of duration count; 64 bits keep `abs` from overflowing.
    // Without a matching entry the result is 0.
    if (entry.id == id) longest = std::max(longest, std::abs(int64_t{entry.turns}));
  }
  return static_cast<int32_t>(std::min<int64_t>(longest, INT32_MAX));
}

std::vector<uint32_t> passive_list_t::condition_sources() const {
  std::vector<uint32_t> sources;
  for (const passive_t& entry : entries_) {
    // A source appears once for each matching entry, so duplicates remain.
    if (entry.id == bond_condition && entry.source != 0) sources.push_back(entry.source);
  }
  std::ranges::sort(sources);
  return sources;
}

void passive_list_t::set_item_passives(const std::vector<int32_t>& item_ids) {
  // Clears the previous item sets first, so the entries match the given list exactly and an empty
  // list leaves none.
  bool changed = remove_if([](const passive_t& entry) { return is_item_set(entry.id); });
  // The call stands before `||` so that it runs for every id even after `changed` is true.
  for (const int32_t id : item_ids) changed = add_passive(id) || changed;
  if (changed) drop_snapshot();
}

// Prefers the innate ability while it is still attached, then the first ability in order of entry,
// else 0.
int32_t passive_list_t::attached_ability() const {
  const auto has_entry = [this](int32_t id) {
    return std::ranges::any_of(entries_, [id](const passive_t& entry) { return entry.id == id; });
  };
  if (innate_ability != 0 && is_ability(innate_ability) && has_entry(innate_ability)) return innate_ability;
  const auto first = std::ranges::find_if(entries_, [](const passive_t& entry) { return is_ability(entry.id); });
  return first == entries_.end() ? 0 : first->id;
}

void passive_list_t::attach_ability(int32_t id, int32_t mode, bool remember) {
  constexpr int32_t every_ability_known = 1;
  bool changed = remove_if(
      [&](const passive_t& entry) { return is_ability(entry.id) && entry.id != id && entry.id != innate_ability; });
  // The innate ability was spared by the removal above, so adding it again would double its
  // records. An id of 0 adds nothing and leaves just the innate one.
  if (innate_ability != id) changed = add_passive(id) || changed;
  // Must be read before the set is cleared.
  const bool innate_known = known_abilities.contains(innate_ability);
  known_abilities.clear();
  if (mode == every_ability_known) {
    for (const passive_t& entry : entries_) {
      if (is_ability(entry.id) && entry.record) known_abilities.insert(entry.id);
    }
  } else {
    if (innate_known) known_abilities.insert(innate_ability);
    if (remember) known_abilities.insert(id);
  }
  if (changed) drop_snapshot();
}

passive_list_t::tick_result_t passive_list_t::tick(bool negative) {
  tick_result_t result;
  std::erase_if(entries_, [&](passive_t& entry) {
    // Each call moves durations of one sign a step towards 0: on a negative tick -2 becomes -1 and
    // runs on, while -1 becomes 0 and is removed. Entries at 0 do not tick and so do not expire
    // here.
    if (negative ? entry.turns >= 0 : entry.turns <= 0) return false;
    entry.turns += negative ? 1 : -1;
    (entry.turns == 0 ? result.expired : result.running).push_back(entry.id);
    return entry.turns == 0;
  });
  // The view holds records, not turns, so it goes stale only when an entry leaves.
  if (!result.expired.empty()) drop_snapshot();
  // A condition has an entry for each record, so its id may have been pushed several times.
  sort_unique(result.running);
  sort_unique(result.expired);
  return result;
}

std::shared_ptr<const passive_view_t> passive_list_t::snapshot() const {
  if (snapshot_) return snapshot_;
  auto view = std::make_shared<passive_view_t>();
  view->reserve(last_count_);
  for (const passive_t& entry : entries_) {
    if (entry.record) view->push_back(entry.record);
  }
  // The stable sort keeps records of one kind in the order they were attached.
  std::ranges::stable_sort(*view, {}, [](const passiveinf::passive_ptr& record) { return record->kind; });
  last_count_ = view->size();
  snapshot_ = std::move(view);
  return snapshot_;
}

bool has_kind(const passive_view_t& view, passiveinf::kind_t kind) {
  return std::ranges::any_of(view, [kind](const passiveinf::passive_ptr& record) { return record->kind == kind; });
}

// Holds for whatever `count_source` recognises, group ids included.
bool has_source(const passive_view_t& view, int32_t id) { return count_source(view, id) > 0; }

int32_t count_source(const passive_view_t& view, int32_t id) {
  // Such a group counts every matching condition record; any other id gives just 1 or 0, however
  // many records carry it.
  if (is_group_id(id) && id >= condition_group::disabling) {
    return static_cast<int32_t>(std::ranges::count_if(view, [id](const passiveinf::passive_ptr& record) {
      return class_of(record->id) == id_class_t::condition && in_group(id, record->condition_flags);
    }));
  }
  return std::ranges::any_of(view, [id](const passiveinf::passive_ptr& record) { return record->id == id; }) ? 1 : 0;
}

}  // namespace velmo::battle::unit
