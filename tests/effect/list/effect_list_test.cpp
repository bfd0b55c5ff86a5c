#include "effect/list/effect_list.h"

#include <gmock/gmock.h>

#include "device/graphics/application.h"
#include "effect/list/effect_handle.h"
#include "effect/list/effect_pass.h"

namespace {

using testing::ElementsAre;

class Probe final : public CEffect {
 public:
  explicit Probe(int type = 0, uint32_t update_mask = 1, double start_time = 0)
      : CEffect(type, update_mask, 1, start_time) {}

  bool Update(double dt) override {
    steps.push_back(dt);
    if (on_update) std::exchange(on_update, nullptr)();
    return alive;
  }

  void Draw() override { on_draw(); }

  std::vector<double> steps;
  bool alive = true;
  std::function<void()> on_update;
  std::function<void()> on_draw;
};

TEST(EffectList, AnEffectStartsAtTimeZeroOnceItsDelayHasPassed) {
  Probe& effect = SpawnEffect<Probe>(0, 1, -0.5);
  globalUpdateMask = 2;
  UpdateAllEffects(9);
  globalUpdateMask = 1;
  for (int frame = 0; frame < 3; ++frame) UpdateAllEffects(0.375);
  globalUpdateMask = 0;
  UpdateAllEffects(9);
  EXPECT_THAT(effect.steps, ElementsAre(0, 0.375, 0));
  EXPECT_EQ(effect.time, 0.375);
}

TEST(EffectList, ChildrenInheritVolumeAndTheSecondMaskAndWaitAFrame) {
  currentEffectVolume = 40;
  Probe& parent = SpawnEffect<Probe>(0, 3);
  currentEffectVolume = 70;
  Probe *child = nullptr, *unmasked = nullptr;
  parent.on_update = [&] {
    child = &SpawnEffect<Probe>();
    unmasked = &SpawnEffect<Probe>(0, every_effect_mask);
  };
  UpdateAllEffects(1);
  EXPECT_EQ(child->volume, 40);
  EXPECT_EQ(child->updateMask, 2u);
  EXPECT_EQ(unmasked->updateMask, every_effect_mask);
  EXPECT_FALSE(child->started);

  const Probe& later = SpawnEffect<Probe>();
  EXPECT_EQ(later.volume, 70);
  EXPECT_EQ(later.updateMask, 1u);
}

TEST(EffectList, SlotsAreReusedLatestFirstButNotByOrderedTypes) {
  for (int i = 0; i < 8; ++i) SpawnEffect<Probe>().alive = i != 3 && i != 7;
  UpdateAllEffects(1);
  std::vector<int> slots;
  for (const int type : {1, 0, 2, 5, 0}) slots.push_back(SpawnEffect<Probe>(type).Index());
  EXPECT_THAT(slots, ElementsAre(8, 7, 9, 3, 10));
}

TEST(EffectList, AHandleNeverFindsASuccessor) {
  const EffectHandle first(SpawnEffect<Probe>());
  first.Find()->alive = false;
  UpdateAllEffects(1);
  const EffectHandle second(SpawnEffect<Probe>());
  first.Delete();
  EXPECT_TRUE(!first.Find() && second.Find());

  ClearAllEffects();
  const EffectHandle third(SpawnEffect<Probe>());
  EXPECT_FALSE(first.Find() || second.Find() || EffectHandle<>().Find());
  third.Delete();
  EXPECT_EQ(EffectList().LiveCount(0), 0);
}

TEST(EffectList, AKeptEffectOutlivesItsEndAndTheList) {
  const auto finished = MakeRef<Probe>(), cleared = MakeRef<Probe>();
  finished->alive = false;
  UpdateAllEffects(1);
  EXPECT_TRUE(finished->started && !finished->IsRegistered() && cleared->IsRegistered());
  ClearAllEffects();
  EXPECT_EQ(finished->RefCount() + cleared->RefCount(), 2);
  EXPECT_EQ(EffectList().Size(), 0);
}

/// The type that was drawn, and the states that its pass had changed.
std::string DrawnBy(int pass, uint32_t mask, std::initializer_list<int> live_types) {
  ClearAllEffects();
  gfx::State& state = D3D_State();
  std::string drawn;
  for (const int type : live_types) {
    SpawnEffect<Probe>(type).on_draw = [&, type] {
      drawn += fmt::format("{}{}{}{} ", type, state.alpha_test.enabled && state.blend.enabled ? "cut" : "",
                           state.stages[0].color.op == gfx::StageOp::Modulate2x ? "bright" : "",
                           state.lighting ? "" : "unlit");
      state.world.m[3][0] = 5;
    };
  }
  UpdateAllEffects(1);
  SpawnEffect<Probe>(6);  // Not started, so never drawn.
  const gfx::State before = state;
  DrawEffectPass(pass, mask);
  EXPECT_TRUE(state == before);
  return drawn;
}

TEST(EffectPass, DrawsItsTypesWithItsStates) {
  const char* const expected[] = {"0cut ", "1 1 ", "2 3 ", "3 ", "4bright 4 ", "5bright 3 ", "6 ", "7unlit ", ""};
  for (int pass = 0; pass <= 8; ++pass) EXPECT_EQ(DrawnBy(pass, 1, {0, 1, 3, 2, 4, 5, 6, 7}), expected[pass]);
  EXPECT_EQ(DrawnBy(5, 1, {3}), "3 ");
  EXPECT_EQ(currentDrawType, 5);
  EXPECT_EQ(DrawnBy(3, 1, {5}), "");
  EXPECT_EQ(DrawnBy(0, 2, {0}), "");
}

}  // namespace
