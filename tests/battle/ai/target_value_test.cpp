#include <gtest/gtest.h>

#include "ai_scene.h"
#include "battle/ai/planning.h"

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

}  // namespace
