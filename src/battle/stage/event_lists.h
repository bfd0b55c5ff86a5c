#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "battle/stage/events.h"

namespace velmo::battle {

/// Every event list of a battle but the territories', which the spots keep themselves.
struct event_lists_t {
  /// By side, then by the side's turn; each fires once.
  std::map<int32_t, std::map<uint32_t, system_t::stage_action_t>> turns;
  /// By the fallen unit, then by the unit that defeated it.
  std::map<system_t::unit_filter_t, std::map<system_t::unit_filter_t, stage_events_t>> defeated_by;
  uint32_t defeated_by_generation = 0;
  system_t::unit_event_list_t survivors;
  system_t::unit_event_list_t defeats;
  system_t::unit_event_list_t vitality;
  system_t::unit_event_list_t hotspots;
  system_t::unit_event_list_t flowers;
  std::map<basic_string_t, stage_events_t> named;
  uint32_t named_generation = 0;
};

/// The battle's lists, made when first asked for.
inline event_lists_t& event_lists(system_t& system) {
  if (!system.events) system.events = std::make_shared<event_lists_t>();
  return *system.events;
}

}  // namespace velmo::battle
