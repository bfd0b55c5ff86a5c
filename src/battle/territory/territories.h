#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "battle/territory/territory.h"

namespace velmo::battle::territory {

/// The territories of a battle, with a sorted cache of every cell that any of them holds. Made by
/// `std::make_shared`, which `enable_shared_from_this` needs for the hide token.
///
///     territories->add(pre_shared::make<flower_t>(system, cell));
///     if (territories->holds_cell(cell)) ...
///     territories->for_each([&](territory_t& t) { return t.contains(cell) && t.accepts(unit); });
class territories_t : public std::enable_shared_from_this<territories_t> {
 public:
  /// Hides every territory while a copy lives; made by `hide_cockpit`.
  class notice_t {
   public:
    explicit notice_t(std::weak_ptr<territories_t> owner);
    ~notice_t();
    notice_t(const notice_t&) = delete;
    notice_t& operator=(const notice_t&) = delete;

   private:
    std::weak_ptr<territories_t> owner_;
  };

  territories_t() = default;
  /// The battle's; it holds nothing of the battle.
  explicit territories_t(system_t&) {}

  /// Enters it hidden while a hide token lives, else shown.
  void add(std::shared_ptr<territory_t> territory);
  /// Empties every entry that holds it; the next rebuild drops them. Gives back its argument.
  territory_t* remove(territory_t* territory);

  /// Whether any territory holds the cell.
  bool holds_cell(grid::grid_i c);
  void rebuild_cells();

  /// The live token, or a new one.
  std::shared_ptr<void> hide_cockpit();
  void set_all_visible(bool visible);

  /// Visits the live territories in order until `visit` answers true, and tells whether it did. The territories may be
  /// added to or removed from meanwhile.
  bool for_each(const std::function<bool(territory_t&)>& visit);

  const std::vector<grid::grid_i>& cells() {
    if (dirty) rebuild_cells();
    return cells_;
  }

  /// Raised once for each command carried out, with `dirty` set, so that the spots that follow units gather again.
  uint32_t generation = 1;
  bool dirty = false;

 private:
  std::vector<std::shared_ptr<territory_t>> territories_;
  std::vector<grid::grid_i> cells_;
  uint32_t lock_ = 0;  ///< Walks in progress, during which the cache is not rebuilt.
  std::weak_ptr<notice_t> hide_token_;
};

}  // namespace velmo::battle::territory
