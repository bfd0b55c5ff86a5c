#include <gtest/gtest.h>

#include "ai_scene.h"
#include "battle/ai/planning.h"
#include "battle/unit/logical.h"
#include "gamedata/rules/active_table.h"

namespace {

using namespace velmo::battle::phase::automatic;

class TargetValues : public AiScene {
 protected:
  TargetValues() { LayOpenGrid(4, 4); }

  /// What the skill makes of a target left with that share of its HP.
  int32_t ValueAt(int32_t skill, float share) {
    target->hp = target->logical()->stats.hp * share;
    target->invalidate_logical();
    return target_value_function(*velmo::find_skill(skill))(*target->logical());
  }

  std::shared_ptr<velmo::battle::unit::unit_t> target = Put(2, sample::gloom_sprite, {1, 1});
};

TEST_F(TargetValues, AttacksPreferTheWoundedAndRepairsOnlyThoseBelowTheThreshold) {
  constexpr int32_t drizzle = 0x01000401;  // Strikes, and soaks: the soaking decides.
  const struct {
    int32_t skill;
    float share;
    int32_t value;
  } cases[] = {
      {sample::bump, 1.0f, 50},                                      // 10 - 5: five tenths.
      {sample::bump, 0.2f, 90},                                      // 10 - 1.
      {sample::bump, 0.05f, 100},                                    // 9.75 rounds to 10.
      {sample::warm_glow, 0.2f, 72},                                 // 8 - 1.6 = 6.4 rounds to 6, twelve times.
      {sample::warm_glow, 0.45f, 48}, {sample::warm_glow, 0.5f, 0},  // At the threshold of the configuration.
      {drizzle, 1.0f, 100},                                          // The one condition it adds is missing.
  };
  for (const auto& c : cases) EXPECT_EQ(ValueAt(c.skill, c.share), c.value) << c.skill << " at " << c.share;
}

TEST_F(TargetValues, ATheftWantsSomethingToTakeAndACopyTheLeastHurtTarget) {
  constexpr int32_t pilfer = 0x01000402;
  target->items.entries().clear();
  EXPECT_EQ(ValueAt(pilfer, 1.0f), 0) << "empty and never robbed";
  target->items.add_items({0x03000001});
  EXPECT_EQ(ValueAt(pilfer, 1.0f), 100);

  constexpr int32_t copy = 0x01000901;
  WriteDocument(folder, "btActive", R"({"0x01000901": [14]})");
  velmo::reset_active_rules();
  velmo::skill_record_t skill{};
  skill.id = copy;
  const auto value_at = [&](float share) {
    target->hp = target->logical()->stats.hp * share;
    target->invalidate_logical();
    return target_value_function(skill)(*target->logical());
  };
  EXPECT_EQ(value_at(1.0f), 1) << "at least 1";
  EXPECT_EQ(value_at(0.3f), 70);
  EXPECT_EQ(value_at(0.0f), 100);
  // A passive that takes nearly all of the maximum leaves the HP, kept at 1 at least, far above it.
  velmo::battle::unit::logical_t worn = *target->logical();
  worn.stats.hp = 1e-9f;
  worn.vitals.hp = 1.0f;
  EXPECT_EQ(target_value_function(skill)(worn), 1);
  velmo::reset_active_rules();
}

}  // namespace
