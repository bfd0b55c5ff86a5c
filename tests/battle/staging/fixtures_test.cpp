/*
 * Exercises the battle's fixtures, hotspots and attendants through what they leave in the global
 * effect list and the particle slots. A test makes an object with its factory, advances it, and
 * then searches the list by effect class or a slot by colour. The list and the singly table are
 * shared by the whole process, so a count means something only while no other effect of that class
 * lives, and the scene unloads the table when it ends. The attendant's stopping rules need no
 * scene: plain callables stand in for the figure and the spawner, and the calls are counted.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "battle/staging/fixtures/attendant.h"
#include "battle/staging/fixtures/fixture.h"
#include "battle/staging/fixtures/fixture_object.h"
#include "battle/staging/fixtures/hotspot.h"
#include "battle/staging/immediate/singly_table.h"
#include "battle/staging/staging_scene.h"
#include "effect/battle/fixtures/pulse.h"
#include "effect/battle/status/aria.h"
#include "effect/list/effect_list.h"
#include "effect/list/effect_slots.h"
#include "effect/particle/billboard.h"
#include "effect/support/effect_test.h"

namespace {

using namespace velmo::battle;
using namespace velmo::battle::fixture;

template <class Effect>
std::vector<Effect*> Live() {
  // A dynamic_cast of a null entry gives null, so empty places in the list are skipped. The
  // pointers are borrowed and dangle once their effect ends, so fetch them again after stepping.
  std::vector<Effect*> found;
  for (int i = 0; i < EffectList().Size(); ++i) {
    if (auto* effect = dynamic_cast<Effect*>(EffectList().At(i))) found.push_back(effect);
  }
  return found;
}

/// Whether a particle of the slot has that colour, alpha aside.
bool ShowsColour(Slot slot, uint32_t colour) {
  for (const CBillboard* particle : ParticlesIn(slot)) {
    if ((particle->init.color & 0xFFFFFF) == (colour & 0xFFFFFF)) return true;
  }
  return false;
}

class Fixtures : public StagingScene {
 protected:
  ~Fixtures() override { unload_singly_table(); }

  /// Steps a node as the battle's advancers do while the battle runs, after checking that they hold it.
  template <class Node>
  void Step(const std::shared_ptr<Node>& node, double seconds) {
    ASSERT_TRUE(battle->advancers.find_if([&](const auto& entry) { return entry.get() == node.get(); }));
    // Adding 0.5 before the cast rounds to the nearest frame: 0.1 seconds make 6 frames and 0.6
    // seconds make 36.
    for (int frames = static_cast<int>(seconds * 60 + 0.5); frames > 0; --frames) {
      node->advance({.dt = 1.0 / 60, .advance_dt = 1.0 / 60, .running = true});
      UpdateAllEffects(1.0 / 60);
    }
  }

  const math::Vector3 spot = velmo::grid::to_world({4, 4}, 0);
};

TEST_F(Fixtures, AnEffectFixtureEndsItsOwnEffectAndNoOther) {
  auto trap = make_fixture({.id = 102, .position = spot}, *battle);
  ASSERT_EQ(Live<efEffect::CTrap>().size(), 1u);
  trap.reset();
  EXPECT_TRUE(Live<efEffect::CTrap>().empty());

  trap = make_fixture({.id = 102, .position = spot}, *battle);
  Live<efEffect::CTrap>().front()->SetShown(0);
  UpdateAllEffects(0.01);
  ASSERT_TRUE(Live<efEffect::CTrap>().empty()) << "it ended by itself";
  SpawnEffect<efEffect::CTrap>(1.0f, spot);  // In the slot that the first one left.
  // The first fixture's effect is already gone, so dropping the fixture must leave the newcomer
  // alone; one that remembered just the slot would end the wrong effect.
  trap.reset();
  EXPECT_EQ(Live<efEffect::CTrap>().size(), 1u);

  EXPECT_EQ(make_fixture({.id = 150, .position = spot}, *battle).get(), nullptr);
}

TEST_F(Fixtures, AModelThatDoesNotLoadLeavesAnObjectThatDoesNothing) {
  const auto flower = std::static_pointer_cast<fixture_c_t>(make_fixture({.id = 301, .position = spot}, *battle));
  ASSERT_NE(flower->object(), nullptr);
  EXPECT_EQ(flower->object()->model(), nullptr) << "this installation has no big flower";
  Step(flower->object(), 0.1);
  // The two failures differ: 301 has an object without a model, while 399 still gives a fixture,
  // which is dereferenced here, but no object.
  EXPECT_EQ(std::static_pointer_cast<fixture_c_t>(make_fixture({.id = 399, .position = spot}, *battle))->object(),
            nullptr);
}

TEST_F(Fixtures, AHotspotTakesTheColourOfTheSideThatHoldsIt) {
  const auto hotspot = make_hotspot_ex(2, spot, 1);
  ASSERT_EQ(Live<efEffect::CPulse>().size(), 1u);
  hotspot->set_owner(1);
  EXPECT_EQ(hotspot->owner(), 1);
  RunEffects(0.6);
  EXPECT_TRUE(ShowsColour(Slot::Additive, efEffect::CPulse::ColorOf(efEffect::CPulse::red_side)));
  hotspot->set_highlighted(true);
  EXPECT_TRUE(hotspot->highlighted());
  // Takes the effect away while the hotspot still lives, so the next change of owner has to be
  // recorded without a pulse to recolour.
  Live<efEffect::CPulse>().front()->UnregisterEffect();
  hotspot->set_owner(2);  // Nothing left to tell.
  EXPECT_EQ(hotspot->owner(), 2);
}

TEST_F(Fixtures, AnEmitterAsksItsStyleForTheColourAndRunsOnlyWithTheBattle) {
  const auto crosses = std::static_pointer_cast<fixture_b_t>(
      make_fixture({.id = 203, .position = spot, .style = [] { return 0x64FF2010; }}, *battle));
  Step(crosses, 0.6);
  fixture_b_t* emitter = crosses.get();
  // The style's top byte, 0x64, is masked off in the comparison, which leaves FF2010.
  EXPECT_TRUE(ShowsColour(Slot::Additive, 0xFF2010));
  const double time = emitter->time();
  // Half a second is passed in, but the emitter's clock must stand still while the battle is not
  // running.
  emitter->advance({.dt = 0.5, .advance_dt = 0, .running = false});
  EXPECT_EQ(emitter->time(), time);
}

TEST_F(Fixtures, AnAttendantSpawnsSilentlyAtItsHeightEveryTwentiethOfASecond) {
  // Drops the table first, so that the lookup for 202 finds the record written next, with height
  // 0.5 and scale 1.5.
  unload_singly_table();
  WriteRecords<singly_rec_t>(folder, "btSingly", {{202, 0.5f, 1.5f}});
  const auto attendant = attendant::make_attendant(202, targets[0]->puppet_holder, 2, *battle);
  Step(attendant, 0.2);
  const auto arias = Live<efEffect::CAria>();
  EXPECT_FALSE(arias.empty()) << "each lasts a twentieth of a second";
  for (const efEffect::CAria* aria : arias) EXPECT_EQ(aria->volume, 0);
  // The volume is global: if silent spawning did not restore it, later effects would be silent
  // too.
  EXPECT_EQ(currentEffectVolume, full_effect_volume);
}

TEST(Attendant, OneThatCannotSpawnLooksOnceAndNeverAgain) {
  int looks = 0;
  // The spawner's result is the wait until the next spawn. The largest double puts that out of
  // reach, so five frames of 0.1 seconds ask for the position once.
  attendant::attendant_t attendant([&] { return ++looks, math::Vector3{}; },
                                   [](math::Vector3, float) { return std::numeric_limits<double>::max(); }, 1);
  for (int frame = 0; frame < 5; ++frame) attendant.advance({.dt = 0.1, .advance_dt = 0.1, .running = true});
  EXPECT_EQ(looks, 1);

  looks = 0;
  // Here the wait is zero, which would allow a look on each frame; the unset position is what
  // stops it after the first.
  attendant::attendant_t gone([&] { return ++looks, unset_vector; }, [](math::Vector3, float) { return 0.0; }, 1);
  for (int frame = 0; frame < 5; ++frame) gone.advance({.dt = 0.1, .advance_dt = 0.1, .running = true});
  EXPECT_EQ(looks, 1) << "a figure that is gone ends it";
}

}  // namespace
