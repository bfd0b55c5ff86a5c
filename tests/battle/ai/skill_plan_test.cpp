#include <gtest/gtest.h>

#include "ai_scene.h"
#include "battle/ai/planning.h"

namespace {

using namespace velmo::battle::phase::automatic;
using velmo::grid::grid_i;
namespace skill_flag = velmo::skill_flag;

/// One row of open ground: Tobin at its right end walks four cells and strikes the next, so it threatens (6, 0) to
/// (10, 0); the sprite wades three cells and bumps its neighbours.
class SkillPlan : public AiScene {
 protected:
  SkillPlan() {
    LayOpenGrid(12, 1);
    Put(1, sample::tobin, {11, 0});
  }

  ai_task_t& Task() {
    phase_ = velmo::pre_shared::make<automatic_phase_t>(*battle, velmo::battle::unit::side::enemy);
    task_ = velmo::pre_shared::make<ai_task_t>(*phase_);
    task_->rebuild_maps();
    return *task_;
  }

  std::shared_ptr<automatic_phase_t> phase_;
  std::shared_ptr<ai_task_t> task_;
};

TEST_F(SkillPlan, UsageConditionsAskWhoCouldStrikeWhomThisTurn) {
  const auto sprite = Put(2, sample::gloom_sprite, {3, 0});
  constexpr uint32_t can_attack = skill_flag::if_target_can_attack;
  constexpr uint32_t threatened = skill_flag::if_target_is_threatened;
  constexpr uint32_t negated = skill_flag::usage_negated;
  const struct {
    grid_i stand;
    uint32_t flags;
    bool met;
  } cases[] = {
      {{3, 0}, 0, true},
      {{3, 0}, can_attack, false},  // It reaches (6, 0) and bumps (7, 0) at most.
      {{3, 0}, can_attack | negated, true},
      {{3, 0}, threatened, false},
      {{3, 0}, threatened | negated, true},
      {{7, 0}, can_attack, true},  // Up to (10, 0), next to Tobin.
      {{7, 0}, threatened, true},
      {{7, 0}, threatened | negated, false},
  };
  for (const auto& c : cases) {
    sprite->home = c.stand;
    sprite->invalidate_logical();
    planning_t planning(Task());
    EXPECT_EQ(usage_condition_met(c.flags, *sprite, planning), c.met) << c.stand.x << " " << std::hex << c.flags;
  }
}

}  // namespace
