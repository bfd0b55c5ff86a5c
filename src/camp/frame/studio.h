#pragma once

// The top camp menu: fusion, party, renaming, farewell, summon levels (when asked for) and preparation. Each leads to
// the unit selection in the mode of its id; leaving sets "Result" to -100.
bool CampMenu_OpenStudio(bool with_summon_levels);
