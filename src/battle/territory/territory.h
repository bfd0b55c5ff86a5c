#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "battle/stage/stage_action.h"
#include "battle/stage/unit_filter.h"
#include "gamedata/grid/cell.h"
#include "vlib/object/virtual.h"

/// Cells of the battle map with a rule about the units that they concern: hotspots, flowers, treasures and the spots
/// that carry events. The battle's `territories_t` holds them; the turn tasks ask which of them hold a unit's cell and
/// accept the unit. Every kind is made by `pre_shared::make`, which passes its own pointer first. Main thread only.
namespace velmo::battle::territory {

class territory_t : public virtual_t {
 public:
  /// Gets each cell in the territory's own order until it answers true.
  using cell_visitor_t = std::function<bool(grid::grid_i)>;

  explicit territory_t(std::weak_ptr<territory_t> self) : self_(std::move(self)) {}
  territory_t(const territory_t&) = delete;
  territory_t& operator=(const territory_t&) = delete;

  virtual bool contains(grid::grid_i c) = 0;
  /// Shows or hides the territory's display, for the kinds that have one.
  virtual void set_visible(bool) {}
  /// True when a call of `visit` answered true; false at once for an empty visitor.
  virtual bool any_cell(const cell_visitor_t& visit) = 0;
  /// Whether the territory concerns the unit.
  virtual bool accepts(const unit::unit_t& unit) = 0;

  std::shared_ptr<territory_t> shared_from_this() const { return self_.lock(); }

 private:
  std::weak_ptr<territory_t> self_;
};

/// The cells x0..x1, y0..y1, bounds included.
class rect_territory_t : public territory_t {
 public:
  rect_territory_t(std::weak_ptr<territory_t> self, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
      : territory_t(std::move(self)), x0(x0), y0(y0), x1(x1), y1(y1) {}

  bool contains(grid::grid_i c) override;
  bool any_cell(const cell_visitor_t& visit) override;

  /// The middle, where the camera and effects aim; NaN where a bound is unset.
  grid::grid_f center() const;

  const int32_t x0, y0, x1, y1;
};

/// A list of cells, sorted once at construction; duplicates are kept.
class points_territory_t : public territory_t {
 public:
  explicit points_territory_t(std::weak_ptr<territory_t> self, std::vector<grid::grid_i> cells = {});

  bool contains(grid::grid_i c) override;
  bool any_cell(const cell_visitor_t& visit) override;

 protected:
  std::vector<grid::grid_i> cells_;
};

/// Cells that run an event when a unit that the spot accepts enters them.
class enterspot_t : public points_territory_t {
 public:
  using points_territory_t::points_territory_t;

  system_t::stage_action_t action;
};

/// Concerns the units that match its filter by the territory rule.
class unit_enterspot_t : public enterspot_t {
 public:
  unit_enterspot_t(const std::shared_ptr<unit_enterspot_t>& self, system_t::unit_filter_t filter,
                   std::vector<grid::grid_i> cells);

  bool accepts(const unit::unit_t& unit) override;

  const system_t::unit_filter_t filter;
};

/// The cells within a radius of the units of either of two filters; a unit of one side concerns it when it stands near
/// a unit of the other. The cells follow the units whenever a command has been carried out since they were gathered.
class unit_adjacentspot_t : public enterspot_t {
 public:
  unit_adjacentspot_t(const std::shared_ptr<unit_adjacentspot_t>& self, system_t* system, uint32_t radius,
                      system_t::unit_filter_t filter_a, system_t::unit_filter_t filter_b);

  bool contains(grid::grid_i c) override;
  bool any_cell(const cell_visitor_t& visit) override;
  bool accepts(const unit::unit_t& unit) override;

  /// Gathers the units and the cells again, unless nothing has been carried out since the last time.
  void refresh();

 private:
  /// The units of one filter and the cells near them.
  struct side_t {
    system_t::unit_filter_t filter;
    std::vector<const unit::unit_t*> units;  ///< In the battle's order; valid until the next refresh.
    std::vector<grid::grid_i> cells;         ///< Sorted and unique.
  };

  void gather(side_t& side);

  system_t* const system_;
  side_t a_, b_;
  uint32_t radius_;
  uint32_t seen_generation_ = 0;
};

/// The cells within `radius` steps (|dx| + |dy|) of `centre` that lie in the grid, appended. A radius beyond the
/// grid's columns plus rows reaches no further cell, so it is cut to that.
void append_cells_within(std::vector<grid::grid_i>& cells, grid::grid_i centre, uint32_t radius);

}  // namespace velmo::battle::territory
