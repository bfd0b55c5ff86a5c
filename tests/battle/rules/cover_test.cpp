/*
 * Runs a skill against a target under a bond condition and checks that the protector named by the
 * bond is hit instead. The fixture writes the condition and its passive into the scene's data
 * folder, and Bind puts the condition on the covered unit before the skill runs. run_skill_effects
 * then rewrites the caller's target list in place, which is why the tests inspect that list
 * afterwards and not just the units.
 */
#include <gtest/gtest.h>

#include "battle/unit/unit.h"
#include "gamedata/passive/passive_table.h"
#include "gamedata/rules/conditions.h"
#include "gamedata/support/tables.h"
#include "rules_scene.h"

namespace {

using namespace velmo::battle::activeinf;

constexpr int32_t bond = 0x11000101;

/// A target whose bond names a protector, so that an attack on the opponents hits the protector in its place.
class Cover : public RulesScene {
 protected:
  Cover() {
    velmo::condition_record_t record{};
    record.id = bond;
    record.turns = {{{3, 3}, {3, 3}, {3, 3}}};
    WriteRecords<velmo::condition_record_t>(folder, "btCondition", {record});
    WriteDocument(folder, "btPassive", R"({"0x11000101": [[14]]})");
    // Drops what the tables hold, so that the next lookup reads the records just written.
    velmo::passiveinf::unload_passive_table();
    velmo::unload_condition_table();
    skill.flags = velmo::skill_flag::targets_opponents;
  }

  void Bind(const work_ptr& covered, const work_ptr& protector) {
    // The condition goes on the live unit and carries the protector's battle id, which is how the
    // rules find who steps in.
    const auto unit = covered->live_unit();
    unit->passives.add_condition(*velmo::find_condition(bond), 2, protector->live_unit()->battle_id, 0);
  }
};

TEST_F(Cover, AProtectorTakesTheHitAtTheCoveredCell) {
  const auto actor = Participant({1, 1}, 100);
  const auto covered = Participant({2, 1}, 300);
  const auto protector = Participant({3, 1}, 300);
  Bind(covered, protector);
  work_list_t targets{covered};
  run_skill_effects(*actor, {HpAttack(-1, 10)}, targets, one);
  ASSERT_EQ(targets.size(), 1u);
  // The units are compared, not the work records, since the protector was not in the list. The
  // entry keeps the covered unit's id and cell, so the blow is still aimed at {2, 1}.
  EXPECT_EQ(targets[0]->live_unit(), protector->live_unit());
  EXPECT_EQ(targets[0]->cover_slot.id, static_cast<int32_t>(covered->live_unit()->battle_id));
  EXPECT_EQ(targets[0]->target_cell(), (velmo::grid::grid_i{2, 1}));
  EXPECT_LT(targets[0]->hp_delta, 0);
  EXPECT_EQ(targets[0]->death_mark, -1) << "a protector that stands";
  EXPECT_FLOAT_EQ(covered->hp, 300) << "out of the action";
}

TEST_F(Cover, AProtectorThatIsATargetTooIsHitTwice) {
  const auto actor = Participant({1, 1}, 100);
  const auto covered = Participant({2, 1}, 300);
  const auto protector = Participant({3, 1}, 300);
  Bind(covered, protector);
  work_list_t targets{covered, protector};
  run_skill_effects(*actor, {HpAttack(-1, 10)}, targets, one);
  // The covered entry becomes the protector's existing record, so one record stands in the list
  // twice and loses 2 x 10.
  EXPECT_EQ(targets, (work_list_t{protector, protector}));
  EXPECT_FLOAT_EQ(protector->hp, 280);
  EXPECT_FLOAT_EQ(covered->hp, 300);
}

}  // namespace
