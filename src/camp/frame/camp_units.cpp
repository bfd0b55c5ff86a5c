/*
 * Keeps one list of unit ids and an index into it, shared by the screens that step through units.
 * Filling or clearing the list leaves the index alone, so it can lie beyond the end, and the
 * readers allow for that.
 */
#include "camp/frame/camp_units.h"

#include <algorithm>

#include "camp/queries/menu_queries.h"

namespace {

std::vector<int32_t> units;
size_t current_index = 0;

// Needs an index within the list, which both callers establish first.
int32_t UnitAtIndex() { return units.empty() ? 0 : units[current_index]; }

}  // namespace

void CampUnits_Fill(int32_t filter) { units = GameData_GetUnits(filter); }

void CampUnits_Clear() { units.clear(); }

void CampUnits_Reset() {
  units.clear();
  current_index = 0;
}

CampUnitSearch CampUnits_Find(int32_t unit_id) {
  const auto place = std::ranges::find(units, unit_id);
  if (place != units.end()) current_index = static_cast<size_t>(place - units.begin());
  return {place != units.end(), units.size()};
}

// Clamps for reading only: index 7 with 3 units answers the third, and the index stays 7.
int32_t CampUnits_Current() { return units.empty() ? 0 : units[std::min(current_index, units.size() - 1)]; }

int32_t CampUnits_Previous() {
  if (units.empty()) return 0;
  // The min brings a stale index back into range: 7 with 3 units becomes 2.
  current_index = current_index == 0 ? units.size() - 1 : std::min(current_index, units.size()) - 1;
  return UnitAtIndex();
}

int32_t CampUnits_Next() {
  if (units.empty()) return 0;
  current_index = current_index + 1 >= units.size() ? 0 : current_index + 1;
  return UnitAtIndex();
}

const std::vector<int32_t>& CampUnits_List() { return units; }
