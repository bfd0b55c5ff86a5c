#pragma once

#include <compare>
#include <cstdint>
#include <vector>

#include "battle/system/system.h"
#include "vlib/text/basic_string.h"

namespace velmo::battle {

class stage_command_t;

/// Ids in stage scripts that stand for the unit of the running event, or for marked units. A filter resolves them when
/// it is read, a selector when its command runs.
namespace event_unit {
inline constexpr int32_t battle_id = 0x16000001;
inline constexpr int32_t unit_id = 0x16000002;
inline constexpr int32_t side = 0x16000003;
inline constexpr int32_t marked_0x20 = 0x16000004;  ///< Selectors only.
inline constexpr int32_t marked_0x40 = 0x16000005;  ///< Selectors only.
}  // namespace event_unit

/// Top bytes of ids: unit ids (table numbers) lie below 0x1000000, battle ids have 0x10.
inline constexpr uint32_t id_kind_mask = 0xff000000;
inline constexpr uint32_t battle_id_kind = 0x10000000;
inline constexpr bool is_unit_id(int64_t v) { return v >= 0 && v < 0x1000000; }
inline constexpr bool is_battle_id(uint32_t v) { return (v & id_kind_mask) == battle_id_kind; }

/// The units that an event or a territory concerns: a side rule and three lists, each sorted and without duplicates.
/// Ordered member by member, as a key of the event lists; names compare byte by byte, as the stage file spells them.
struct system_t::unit_filter_t {
  /// Rules of the side rule, which only territories consult.
  static constexpr int32_t no_side = 0;
  static constexpr int32_t player_side = 1;
  static constexpr int32_t every_side = 3;  ///< Any other rule is every side but the player's.

  std::vector<uint32_t> battle_ids;
  std::vector<int32_t> unit_ids;
  int32_t side_rule = no_side;
  std::vector<basic_string_t> names;

  bool empty() const { return side_rule == no_side && battle_ids.empty() && unit_ids.empty() && names.empty(); }
  /// Sorts each list and drops its duplicates.
  void normalise();

  std::strong_ordering operator<=>(const unit_filter_t& other) const;
  bool operator==(const unit_filter_t&) const = default;
};

inline system_t::unit_filter_t normalised(system_t::unit_filter_t filter) {
  filter.normalise();
  return filter;
}

/// The filter of elements k (the side rule) and k + 1 (an array of ids and names), with the special ids of the first
/// unit of `context` resolved.
system_t::unit_filter_t parse_unit_filter(const stage_command_t& command, size_t k,
                                          const system_t::unit_ref_t& context);

/// Territories: by the side rule, or by unit id unless the unit is anonymous, or by battle id, or by name.
bool territory_match(const system_t::unit_filter_t& filter, const system_t::unit_ref_t& unit, bool anonymous);
/// The territory rule for a unit of the battle.
bool match_unit_filter(const system_t::unit_filter_t& filter, const unit::unit_t& unit);

/// Events: by unit id, battle id or name; the side rule is not consulted.
bool event_match(const system_t::unit_filter_t& filter, const system_t::unit_ref_t& unit);
/// Defeated-by events: by unit id or battle id.
bool defeat_match(const system_t::unit_filter_t& filter, int32_t unit_id, uint32_t battle_id);

/// The record of a unit, as an event's context names it.
system_t::unit_ref_t unit_ref_of(const unit::unit_t& unit);

}  // namespace velmo::battle
