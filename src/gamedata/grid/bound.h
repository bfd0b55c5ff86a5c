#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "gamedata/grid/cell.h"
#include "platform/math/rect.h"

namespace velmo::grid {

/// A shape of cells around a unit, such as the reach of a skill. Copies share one body. An empty bound has no cells.
///
///     for (const grid_i cell : shifted_by(bound_for(skill.reach).offsets(facing), unit_cell)) ...
class bound_t {
 public:
  static constexpr uint32_t grows_forward_flag = 0x1;
  static constexpr uint32_t directional_flag = 0x2;

  /// Which shape it is: an entry of the table, grown by `level` rings.
  struct key_t {
    int32_t id = 0;
    int32_t level = 0;

    bool operator==(const key_t&) const = default;
  };

  /// Manhattan distances from `begin` up to, but without, `end`.
  struct distances_t {
    int32_t begin = 0;
    int32_t end = 0;

    bool operator==(const distances_t&) const = default;
  };

  class body_t;

  bound_t() = default;
  explicit bound_t(std::shared_ptr<const body_t> body) : body_(std::move(body)) {}

  /// The offsets are those for `facing::north`, in any order.
  bound_t(key_t key, uint32_t flags, std::vector<grid_i> offsets);

  explicit operator bool() const { return body_ != nullptr; }
  const std::shared_ptr<const body_t>& body() const { return body_; }

  key_t key() const;

  /// Sorted, each once, and valid while the bound is held.
  std::span<const grid_i> offsets(int32_t facing) const;
  std::span<const grid_i> all_offsets() const { return offsets(facing::any); }

  /// Encloses the offsets of every facing.
  math::Rect extent() const;

  distances_t distance_range() const;

  /// A new bound that is one ring larger. `grown_by` shares its results, and is to be preferred.
  bound_t grown() const;

 private:
  class omni_t;
  class directional_t;

  std::shared_ptr<const body_t> body_;
};

/// The offsets laid around a cell, in the same order.
std::vector<grid_i> shifted_by(std::span<const grid_i> offsets, grid_i cell);

}  // namespace velmo::grid
