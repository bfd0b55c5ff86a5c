/*
 * Reads unit filters from stage commands and tests units against them. Parsing resolves the ids
 * that stand for the event's unit, sorts the rest into battle ids, unit ids and names, and then
 * normalises the lists. The match functions use binary search, so a filter must be normalised
 * before it is matched or compared as a key. They differ in which parts of the filter they
 * consult.
 */
#include "battle/stage/unit_filter.h"

#include <algorithm>
#include <tuple>

#include "battle/stage/stage_command.h"
#include "battle/unit/unit.h"

namespace velmo::battle {

namespace {

/// Names sort by their bytes, not by character, so that a one-byte kana sorts among the two-byte characters.
struct byte_order {
  bool operator()(const basic_string_t& a, const basic_string_t& b) const { return a.view() < b.view(); }
  template <class A, class B>
  bool operator()(const A& a, const B& b) const {
    return a < b;
  }
};

template <class T>
void sort_unique(std::vector<T>& list) {
  // The same order as in holds(); sorting by another would make its binary search miss entries.
  // Sorting also brings equal entries together, as std::unique needs.
  std::sort(list.begin(), list.end(), byte_order{});
  list.erase(std::unique(list.begin(), list.end()), list.end());
}

template <class T, class V>
bool holds(const std::vector<T>& sorted, const V& value) {
  return std::binary_search(sorted.begin(), sorted.end(), value, byte_order{});
}

void add_id(system_t::unit_filter_t& filter, int32_t v, const system_t::unit_ref_t& context) {
  if (v == event_unit::side) {
    // Merges the side into the rule bit by bit: rule 0 with side 1 gives 1, the player's side, and
    // rule 1 with side 2 gives 3, every side.
    filter.side_rule |= context.side;
    return;
  }
  // Replaced before the sorting below, so that the resolved id lands in the list of its kind.
  if (v == event_unit::battle_id) v = static_cast<int32_t>(context.battle_id);
  if (v == event_unit::unit_id) v = context.unit_id;
  // An event without such a unit resolves to 0, which must not become an entry.
  if (v == 0) return;
  if (is_unit_id(v)) {
    filter.unit_ids.push_back(v);
  } else if (is_battle_id(static_cast<uint32_t>(v))) {
    // An id of neither kind is dropped, such as the selector-only 0x16000004, whose top byte is
    // 0x16 and not 0x10.
    filter.battle_ids.push_back(static_cast<uint32_t>(v));
  }
}

bool side_admits(int32_t rule, int32_t side) {
  switch (rule) {
    case system_t::unit_filter_t::no_side: return false;
    case system_t::unit_filter_t::player_side: return side == 1;
    case system_t::unit_filter_t::every_side: return true;
    // Rule 2, for instance, admits sides 2 and 3 but not 1.
    default: return side != 1;
  }
}

}  // namespace

std::strong_ordering system_t::unit_filter_t::operator<=>(const unit_filter_t& other) const {
  // Names are left out of the tie because they need their own byte-wise comparison, which decides
  // only when all the rest is equal.
  if (const auto order =
          std::tie(battle_ids, unit_ids, side_rule) <=> std::tie(other.battle_ids, other.unit_ids, other.side_rule);
      order != 0)
    return order;
  return std::lexicographical_compare_three_way(
      names.begin(), names.end(), other.names.begin(), other.names.end(),
      [](const basic_string_t& a, const basic_string_t& b) { return a.view() <=> b.view(); });
}

void system_t::unit_filter_t::normalise() {
  sort_unique(battle_ids);
  sort_unique(unit_ids);
  sort_unique(names);
}

system_t::unit_filter_t parse_unit_filter(const stage_command_t& command, size_t k,
                                          const system_t::unit_ref_t& context) {
  system_t::unit_filter_t filter;
  filter.side_rule = command.integer(k, 0);
  const auto& list = command.at(k + 1);
  if (list.is_array()) {
    for (const auto& item : list.elements()) {
      if (item.is_string()) {
        // An empty name is skipped, since it would match every unit without a name.
        if (auto name = item.get_string(); name && !name->empty()) filter.names.push_back(*name);
      } else {
        add_id(filter, item.to_int_or(0), context);
      }
    }
  }
  filter.normalise();
  return filter;
}

bool territory_match(const system_t::unit_filter_t& filter, const system_t::unit_ref_t& unit, bool anonymous) {
  // Any one test is enough. An anonymous unit can still be matched by its side, battle id or name,
  // only not by its unit id.
  return side_admits(filter.side_rule, unit.side) || (!anonymous && holds(filter.unit_ids, unit.unit_id)) ||
         holds(filter.battle_ids, unit.battle_id) || holds(filter.names, unit.name);
}

bool event_match(const system_t::unit_filter_t& filter, const system_t::unit_ref_t& unit) {
  return holds(filter.unit_ids, unit.unit_id) || holds(filter.battle_ids, unit.battle_id) ||
         holds(filter.names, unit.name);
}

bool defeat_match(const system_t::unit_filter_t& filter, int32_t unit_id, uint32_t battle_id) {
  return holds(filter.unit_ids, unit_id) || holds(filter.battle_ids, battle_id);
}

system_t::unit_ref_t unit_ref_of(const unit::unit_t& unit) {
  return {.battle_id = unit.battle_id, .unit_id = unit.unit_id, .side = unit.side, .name = unit.name};
}

bool match_unit_filter(const system_t::unit_filter_t& filter, const unit::unit_t& unit) {
  return territory_match(filter, unit_ref_of(unit), unit.flags & unit::flag::anonymous);
}

}  // namespace velmo::battle
