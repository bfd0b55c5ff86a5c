#include "app/support/garden_plan.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "battle/port/port.h"
#include "battle/system/system.h"
#include "battle/territory/flower.h"
#include "battle/territory/territories.h"
#include "battle/unit/logical.h"
#include "battle/unit/units.h"

namespace garden_plan {
namespace {

using velmo::battle::unit::unit_t;
namespace side = velmo::battle::unit::side;

/// How far the others keep from Tobin, who leads the way.
constexpr int escort_range = 3;
constexpr float glimmer_cost = 3;

float Hp(unit_t& unit) { return unit.logical()->vitals.hp; }

const char* BasicSkill(int32_t unit_id) {
  switch (unit_id) {
    case mira: return "Lantern Tap";
    case tobin: return "Rake Sweep";
    case kohaku: return "Pounce";
    default: return "Bump";
  }
}

bool Taken(grid_i cell, const unit_t& mover) {
  bool taken = false;
  velmo::battle::port::find_battle()->units->for_each([&](const unit_ptr& unit) {
    taken = taken || (unit.get() != &mover && unit->logical()->alive && unit->get_cell() == cell);
  });
  return taken;
}

/// The weakest foe that the filter admits among those beside one of the cells, with the cell to strike it from;
/// among equals the cell that `closer` prefers.
template <class Admits, class Closer>
Order Strike(unit_t& unit, const std::vector<grid_i>& cells, Admits admits, Closer closer) {
  Order order{unit.get_cell(), nullptr, BasicSkill(unit.unit_id)};
  float weakest = std::numeric_limits<float>::max();
  for (const grid_i cell : cells) {
    for (const auto& foe : Foes()) {
      if (Distance(cell, foe->get_cell()) != 1 || !admits(*foe)) continue;
      const float hp = Hp(*foe);
      if (hp < weakest || (hp == weakest && closer(cell, order.cell)))
        weakest = hp, order.cell = cell, order.target = foe;
    }
  }
  return order;
}

/// The cell that comes nearest the goal.
grid_i Towards(const std::vector<grid_i>& cells, grid_i from, grid_i goal) {
  grid_i best = from;
  for (const grid_i cell : cells)
    if (Distance(cell, goal) < Distance(best, goal)) best = cell;
  return best;
}

Order PlanMira(unit_t& mira_unit, const std::vector<grid_i>& cells) {
  const grid_i at = mira_unit.get_cell();
  if (at != lantern) {
    // To the lantern, or as near it as she gets, and a blow on the way.
    const grid_i cell = Towards(cells, at, lantern);
    Order order = Strike(
        mira_unit, {cell}, [](unit_t&) { return true; }, [](grid_i, grid_i) { return false; });
    order.cell = cell;
    return order;
  }
  // On the lantern she stays: a tap on a foe beside her, or else her glimmer on the weakest within its reach.
  Order order = Strike(
      mira_unit, {at}, [](unit_t&) { return true; }, [](grid_i, grid_i) { return false; });
  if (order.target || mira_unit.logical()->vitals.mp < glimmer_cost) return order;
  float weakest = std::numeric_limits<float>::max();
  for (const auto& foe : Foes()) {
    const int reach = Distance(at, foe->get_cell());
    if (reach >= 1 && reach <= 3 && Hp(*foe) < weakest) weakest = Hp(*foe), order.target = foe;
  }
  if (order.target) order.skill = "Glimmer";
  return order;
}

}  // namespace

std::vector<int32_t> TurnOrder() { return {mira, tobin, kohaku, firefly}; }

Order Plan(unit_t& unit, const std::vector<grid_i>& reachable) {
  std::vector<grid_i> cells;
  for (const grid_i cell : reachable)
    if (cell == unit.get_cell() || (!InPond(cell) && !Taken(cell, unit))) cells.push_back(cell);
  // Mira holds the lantern while a gloom sprite is left to blow it out; then she joins the others.
  const bool sprites_left =
      std::ranges::any_of(Foes(), [](const unit_ptr& foe) { return foe->unit_id == gloom_sprite; });
  if (unit.unit_id == mira && sprites_left) return PlanMira(unit, cells);

  // Nobody else stands on the lantern, which is hers to hold, nor on the chest, which is Kohaku's to fetch.
  if (unit.unit_id != mira) std::erase(cells, lantern);
  const std::optional<grid_i> chest = Chest();
  if (chest && unit.unit_id != kohaku && UnitOf(kohaku)) std::erase(cells, *chest);
  const unit_ptr leader = UnitOf(tobin);
  const grid_i anchor = leader && unit.unit_id != tobin ? leader->get_cell() : unit.get_cell();
  if (unit.unit_id == kohaku && chest) {
    // Kohaku fetches the chest first, or goes as near it as she gets, a foe on it perhaps; and strikes from there
    // whom she can.
    const bool reached = std::ranges::find(cells, *chest) != cells.end();
    const grid_i cell = reached ? *chest : Towards(cells, unit.get_cell(), *chest);
    Order order = Strike(
        unit, {cell}, [](unit_t&) { return true; }, [](grid_i, grid_i) { return false; });
    order.cell = cell;
    return order;
  }
  // Tobin leads; the others stay beside him.
  const bool leads = unit.unit_id == tobin || !leader;
  std::vector<grid_i> beside;
  for (const grid_i cell : cells)
    if (leads || Distance(cell, anchor) <= escort_range) beside.push_back(cell);
  if (beside.empty()) beside = cells;
  // The weakest foe that a blow reaches.
  Order order = Strike(
      unit, beside, [](unit_t&) { return true; },
      [&](grid_i a, grid_i b) { return Distance(a, anchor) < Distance(b, anchor); });
  if (order.target) return order;
  // Else towards the foe nearest the lantern. One that hovers over the pond waits until it comes out.
  grid_i goal = unit.get_cell();
  int nearest = std::numeric_limits<int>::max();
  for (const auto& foe : Foes()) {
    const int away = Distance(foe->get_cell(), lantern) + (InPond(foe->get_cell()) ? 20 : 0);
    if (away < nearest) nearest = away, goal = foe->get_cell();
  }
  return {Towards(beside, unit.get_cell(), goal), nullptr, ""};
}

unit_ptr UnitOf(int32_t unit_id) {
  unit_ptr found;
  velmo::battle::port::find_battle()->units->for_each([&](const unit_ptr& unit) {
    if (!found && unit->unit_id == unit_id && unit->logical()->alive) found = unit;
  });
  return found;
}

std::vector<unit_ptr> Foes() {
  std::vector<unit_ptr> foes;
  velmo::battle::port::find_battle()->units->for_each([&](const unit_ptr& unit) {
    if (unit->side == side::enemy && unit->logical()->alive && unit->unit_id != bramble) foes.push_back(unit);
  });
  return foes;
}

std::optional<grid_i> Chest() {
  std::optional<grid_i> chest;
  velmo::battle::port::find_battle()->territories->for_each([&](velmo::battle::territory::territory_t& spot) {
    if (const auto* treasure = dynamic_cast<velmo::battle::territory::treasure_t*>(&spot)) chest = treasure->cell;
    return false;
  });
  return chest;
}

bool InPond(grid_i cell) { return cell.x >= 2 && cell.x <= 5 && cell.y >= 5 && cell.y <= 7; }

int Distance(grid_i a, grid_i b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }

}  // namespace garden_plan
