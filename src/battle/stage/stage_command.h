#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "gamedata/grid/cell.h"
#include "vlib/packed/value.h"

/// One command of a stage script: an array whose element 0 is the opcode and whose further elements are its arguments.
/// An argument is absent when the command is too short for it, or when its element is an array, an object or empty;
/// then the caller's default applies.
///
///     const stage_command_t command(element);
///     const int32_t group = command.integer(1, 3);
///     const grid::grid_i cell = command.cell(5);
namespace velmo::battle {

/// Names a unit by its name when the element is a string, else by a number (a unit id, battle id or special id).
struct unit_selector_t {
  basic_string_t name;
  int32_t id = 0;
};

class stage_command_t {
 public:
  explicit stage_command_t(const deserialize_acp::value_t& command) : elements_(command.elements()) {}

  size_t size() const { return elements_.size(); }
  /// The element, or the empty view beyond the end.
  const deserialize_acp::value_t& at(size_t k) const;
  /// Whether an element exists there at all, whatever it holds.
  bool exists(size_t k) const { return k < elements_.size(); }

  int32_t integer(size_t k, int32_t fallback) const { return at(k).to_int_or(fallback); }
  uint32_t flags(size_t k, uint32_t fallback) const { return at(k).to_uint_or(fallback); }
  float real(size_t k, float fallback) const;
  double real64(size_t k, double fallback) const;
  bool boolean(size_t k, bool fallback) const { return at(k).to_bool_or(fallback); }
  /// Only strings count; anything else is the empty text.
  basic_string_t text(size_t k) const;
  unit_selector_t selector(size_t k) const;
  /// Elements k and k + 1, each unset when absent.
  grid::grid_i cell(size_t k) const;

 private:
  std::span<const deserialize_acp::value_t> elements_;
};

/// The pairs (x, y) from element k on that lie in the grid, where a thing of that extent (in cells to the right and
/// down) is to stand. A cell outside is logged as an error and dropped; a far corner outside is logged as a warning,
/// and the cell is kept. A trailing single element is ignored.
std::vector<grid::grid_i> read_cells(const stage_command_t& command, size_t k, int32_t extent = 0);

}  // namespace velmo::battle
