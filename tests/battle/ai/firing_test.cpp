#include <gtest/gtest.h>

#include <vector>

#include "battle/phase/firing.h"
#include "battle/support/battle_scene.h"
#include "gamedata/grid/bound_table.h"
#include "gamedata/support/tables.h"

#include "ai_scene.h"

namespace {

using namespace velmo::battle::phase;
using velmo::grid::grid_i;

/// A skill of the given reach and area that concerns both sides.
velmo::skill_record_t Skill(int32_t reach, int32_t area, int32_t low = velmo::skill_record_t::no_height_min,
                            int32_t high = velmo::skill_record_t::no_height_max) {
  velmo::skill_record_t skill{};
  skill.id = 0x01000004;
  skill.reach = reach;
  skill.area = area;
  skill.height_min = low;
  skill.height_max = high;
  skill.flags = velmo::skill_flag::targets_allies | velmo::skill_flag::targets_opponents;
  return skill;
}

class Firing : public AiScene {
 protected:
  Firing() {
    // 1 the cell itself, 5 two cells forward that turn with the aim, 101 the four neighbours.
    velmo::grid::clear_bound_table();
    WriteDocument(folder, "btBound", R"({"1": [0, 0,0], "5": [2, 0,-1, 0,-2], "101": [0, 0,-1, -1,0, 1,0, 0,1]})");
    velmo::grid::load_bound_table();
  }
  ~Firing() override { velmo::grid::clear_bound_table(); }  // The next battle reads its own.
};

TEST_F(Firing, TheAreaTurnsTowardsTheTarget) {
  LayOpenGrid(7, 7);
  const auto unit = Put(2, sample::gloom_sprite, {3, 3});
  const velmo::skill_record_t line = Skill(101, 5);
  const firing_record_t record(build_unit_cell_map(*unit), *unit, line);
  EXPECT_EQ(record.targets, (std::vector<grid_i>{{3, 2}, {2, 3}, {4, 3}, {3, 4}}));
  const struct {
    grid_i target;
    int32_t direction;
    std::vector<grid_i> cells;
  } cases[] = {{{3, 2}, 0, {{3, 0}, {3, 1}}},
               {{4, 3}, 1, {{5, 3}, {6, 3}}},
               {{3, 4}, 2, {{3, 5}, {3, 6}}},
               {{2, 3}, 3, {{0, 3}, {1, 3}}}};
  for (const auto& c : cases) {
    const auto points = compute_points_both(record, c.target);
    EXPECT_EQ(points.direction, c.direction) << c.target.x << "," << c.target.y;
    EXPECT_EQ(points.cells, c.cells) << c.target.x << "," << c.target.y;
  }
  EXPECT_EQ(compute_points(record, {3, 4}, false, true).cells, (std::vector<grid_i>{{3, 2}, {3, 3}}))
      << "unturned, it points north";
  const firing_record_t edge(build_unit_cell_map(*unit), *unit, line, {1, 3});
  EXPECT_EQ(compute_points_both(edge, {0, 3}).cells, (std::vector<grid_i>{})) << "beyond the edge";
  EXPECT_EQ(compute_points(edge, {0, 3}, true, false).cells, (std::vector<grid_i>{{-2, 3}, {-1, 3}}));
}

TEST_F(Firing, TheHeightWindowKeepsPointsByTheirOwnHeightOrByTheUnitsTheyHit) {
  // Quarter levels: the actor stands at 0 on (1, 1); its neighbours lie at 2, 6, 0 and no ground.
  LayTestGrid({"060", "002", "0.0"}, {"GGG", "GGG", "GGG"});
  const auto actor = Put(2, sample::gloom_sprite, {1, 1});
  const velmo::skill_record_t single = Skill(101, 1, 0, 4);
  const firing_record_t by_point(build_unit_cell_map(*actor), *actor, single);
  EXPECT_EQ(by_point.targets, (std::vector<grid_i>{{0, 1}, {2, 1}})) << "0 and 2 lie in the window, 6 and none not";
  EXPECT_EQ(by_point.in_range.size(), 4u);

  // With a wider area a point goes by the occupied cells that it hits, and by its own height when it hits none:
  // the point at 6 stays for the unit at 0 beside it.
  const auto low = Put(1, sample::mira, {0, 0});
  velmo::grid::unit_map_t only_mira(9, 0);
  only_mira[0] = 2;
  const velmo::skill_record_t wide = Skill(101, 101, 0, 4);
  const firing_record_t by_units(only_mira, *actor, wide);
  EXPECT_EQ(by_units.targets, (std::vector<grid_i>{{1, 0}, {0, 1}, {2, 1}}));
  ASSERT_EQ(by_units.units.size(), 2u) << "both units stand where some point hits";
  EXPECT_EQ(by_units.units[1].lock(), low);
}

TEST_F(Firing, TheOccupancyMapCountsLivingUnitsThatAreNoObjects) {
  LayOpenGrid(4, 1);
  const auto enemy = Put(2, sample::gloom_sprite, {0, 0});
  Put(1, sample::mira, {1, 0});
  Put(1, sample::tobin, {2, 0})->flags |= velmo::battle::unit::flag::immobile_object;
  EXPECT_EQ(build_unit_cell_map(*enemy), (velmo::grid::unit_map_t{1, 2, 0, 0}));
  EXPECT_EQ(build_unit_cell_map(*battle->units, 1), (velmo::grid::unit_map_t{2, 1, 0, 0}));
}

TEST_F(Firing, AHeightStepIsAllowedWhereTheUnitCouldClimb) {
  // The sprite jumps 4 quarter levels; a wall of 9 stands at (2, 0), reachable only by a ramp from below.
  LayTestGrid({"0199", "0000"}, {"GGGG", "GGGG"});
  const auto sprite = Put(2, sample::gloom_sprite, {0, 1});
  height_step_cache_t cache;
  const struct {
    grid_i to, from;
    bool allowed;
  } cases[] = {{{4, 0}, {3, 0}, false},   // Off the grid.
               {{0, 0}, {-1, 0}, true},   // From off the grid.
               {{1, 1}, {0, 1}, true},    // The same level.
               {{1, 0}, {0, 0}, true},    // One up.
               {{2, 0}, {1, 1}, false}};  // Nine up, and no way there.
  for (const auto& c : cases) {
    EXPECT_EQ(height_step_allowed(*sprite, c.to, c.from, cache), c.allowed) << c.to.x << "," << c.to.y;
  }
}

}  // namespace
