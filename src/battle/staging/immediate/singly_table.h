#pragma once

#include <cstdint>
#include <span>

/// "btSingly": how high on a unit's figure each immediate effect kind shows, and how large. The attendants look up
/// their ids here too. docs/formats/tables.md describes the file.
namespace velmo::battle {

struct singly_rec_t {
  int32_t kind;
  float height;  ///< 0 the feet, 1 the top of the figure; NaN the ground under the unit.
  float scale;
};
static_assert(sizeof(singly_rec_t) == 12);

/// The first record of the file for the kind, or null. Loads the table when it is not loaded.
const singly_rec_t* find_singly(int32_t kind);

/// Loads the table unless it is loaded. A missing or bad file leaves it empty, and is not read again until the table
/// is dropped.
std::span<const singly_rec_t> load_singly_table();
void unload_singly_table();

}  // namespace velmo::battle
