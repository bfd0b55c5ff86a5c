#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gamedata/grid/cell.h"
#include "vlib/packed/value.h"

namespace velmo::battle::unit {
class unit_t;
}

/// "btEffect": named recipes of visual effects that a motion plays at one moment of an action. Each is a list of steps,
/// and each step calls one of the effect handlers by its code with named parameters. docs/formats/tables.md describes
/// the file.
///
///     if (const effect_steps_t* steps = find_bt_effect(id)) fire_effect_definition(*steps, user, point, cells, a, a);
namespace velmo::battle {

class marker_t;
struct mark_t;

struct effect_step_t {
  int32_t code = 0;                                  ///< 1 to 124 name a handler; any other is passed over.
  const deserialize_acp::value_t* params = nullptr;  ///< An object in the loaded document, or null.
};

/// A definition's steps, in file order. They stay valid until `unload_bt_effect`.
using effect_steps_t = std::vector<const effect_step_t*>;

using weak_units_t = std::vector<std::weak_ptr<unit::unit_t>>;

/// Loads the file unless a definition is loaded. A missing or unreadable file leaves the table empty.
void load_bt_effect();
void unload_bt_effect();

/// The steps of the definition, or null. An id below 1 has none. An empty table is loaded first, so a missing file is
/// looked for again at each call.
const effect_steps_t* find_bt_effect(int32_t id);

/// Runs a definition for an action of `user`: its target point and target positions in cell units (NaN where unset),
/// and the units that the handlers' two target markers visit. When both lists are one object, one marker serves both.
void fire_effect_definition(const effect_steps_t& steps, unit::unit_t& user, grid::grid_f point,
                            std::vector<grid::grid_f> cells, const weak_units_t& targets_b,
                            const weak_units_t& targets);

/// Calls the handler of every step in turn on one context, so that a step sees the marks that an earlier one moved.
void run_effect_handlers(const effect_steps_t& steps, const mark_t& user, grid::grid_f point,
                         std::vector<grid::grid_f> cells, marker_t& targets_b, marker_t& targets);

}  // namespace velmo::battle
