#pragma once

#include <cstdint>
#include <vector>

// The list of units that the unit selection, the status view and the summon levels step through, with a current place.

/// Refills it from the units that the filter selects; the place stays.
void CampUnits_Fill(int32_t filter);

struct CampUnitSearch {
  bool found = false;
  size_t size = 0;
};
/// Empties it, for a screen whose mode selects nobody.
void CampUnits_Clear();

/// Empties it and puts the place back at the first, as a run of the program starts.
void CampUnits_Reset();

/// When it holds the unit, that becomes the current one.
CampUnitSearch CampUnits_Find(int32_t unit_id);

// Each answers 0 while the list is empty.
int32_t CampUnits_Current();
/// Before the first comes the last, and after the last the first.
int32_t CampUnits_Previous();
int32_t CampUnits_Next();

const std::vector<int32_t>& CampUnits_List();
