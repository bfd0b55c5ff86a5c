/*
 * Builds two territories that accept only units on the player's side: the block of cells around a
 * flower, and the single cell of an item. Each constructor makes its fixtures and keeps the
 * handles as members, so the territory holds its effects for as long as it lives.
 */
#include "battle/territory/flower.h"

#include "battle/grid/grid.h"
#include "battle/staging/fixtures/fixture.h"
#include "battle/unit/unit.h"
#include "vlib/random/shared_random.h"

namespace velmo::battle::territory {

namespace {

constexpr float glow_scale = 1.2f;

constexpr uint32_t treasure_colours[] = {0xffffffff, 0xff60ffff, 0xffff60ff, 0xffffff60,
                                         0xffb0b0ff, 0xffffb0b0, 0xffb0ffb0};

}  // namespace

// The block is not cut at the map's edge: a flower on cell (0, 5) spans x -1 to 1 and y 4 to 6.
flower_t::flower_t(const std::shared_ptr<flower_t>& self, system_t& system, grid::grid_i cell)
    : rect_territory_t(self, cell.x - 1, cell.y - 1, cell.x + 1, cell.y + 1), position(grid::to_world(cell, 0.0f)) {
  bloom_ = fixture::make_fixture({.id = bloom_fixture, .position = position}, system);
  glow_ = fixture::make_fixture({.id = glow_fixture, .position = position, .scale = glow_scale}, system);
}

bool flower_t::accepts(const unit::unit_t& unit) { return unit.side == unit::side::player; }

treasure_t::treasure_t(const std::shared_ptr<treasure_t>& self, system_t& system, grid::grid_i cell, int32_t item)
    : territory_t(self), item(item), cell(cell), position(grid::to_world(cell, 0.0f)) {
  chest_ = fixture::make_fixture(
      {.id = chest_fixture, .position = position, .style = [] { return static_cast<int32_t>(treasure_colour()); }},
      system);
}

bool treasure_t::any_cell(const cell_visitor_t& visit) { return visit && grid::is_inside(cell) && visit(cell); }

bool treasure_t::accepts(const unit::unit_t& unit) { return unit.side == unit::side::player; }

// The remainder picks the entry, so a draw of 9 gives index 2.
uint32_t treasure_colour() { return treasure_colours[shared_random().next() % std::size(treasure_colours)]; }

}  // namespace velmo::battle::territory
