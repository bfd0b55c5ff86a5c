/*
 * Plays whole actions in a drawn battle and checks them by positions, animation names and saved
 * pictures. The fixture copies the effect pictures, creates the battle, switches on its updates
 * and drawing, and loads the motion table. Tests queue motions on a unit's container, and time
 * passes only through Frame, which also returns the picture. In a strike, playing the attacker's
 * motion fills in the hit times, and the target's reactions are queued in its own container
 * against those times.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "battle/phase/unit_result.h"
#include "battle/staging/definitions/motion_table.h"
#include "battle/staging/recipes.h"
#include "battle/support/battle_scene.h"
#include "battle/unit/puppet.h"
#include "battle/unit/unit.h"
#include "device/support/pictures.h"
#include "effect/list/effect_list.h"
#include "effect/support/effect_test.h"
#include "field/puppet/puppet3d.h"

namespace {

using namespace velmo::battle;
using velmo::grid::grid_i;
namespace facing = velmo::grid::facing;

constexpr int32_t lantern_tap = 0x01000001;
constexpr int32_t hp_loss_figure = 37;

/// The garden as a battle shows it, with the sample's effect pictures.
class ActionShow : public BattleScene {
 protected:
  ActionShow() : BattleScene({960, 540}) {
    // The pictures go into the test folder before Create builds the scene.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(SAMPLE_GAME) / "bmp/effect")) {
      std::ifstream in(entry.path(), std::ios::binary);
      folder.write("bmp\\effect\\" + entry.path().filename().string(), std::string(std::istreambuf_iterator(in), {}));
    }
    Create();
    // Stepped and drawn as a running battle is, without its phases.
    battle->process()->updates = true;
    battle->process()->renders = true;
    motioninf::load_motion_table();
  }
  ~ActionShow() override {
    motioninf::unload_motion_table();
    ClearAllEffects();  // The strike's effects are not the next test's.
  }

  /// Frames until the unit's motions are done, at most `limit`.
  void FramesUntilIdle(const std::shared_ptr<unit::unit_t>& unit, int limit) {
    // Reaching the limit is not reported, so a caller that needs the motions to be over must check
    // finished itself.
    for (int frame = 0; frame < limit && !unit->motions()->finished(); ++frame) Frame();
  }
};

TEST_F(ActionShow, AUnitWalksJumpsALedgeAndStrikes) {
  const auto attacker = Place(unit::side::player, 10, {0, 8}, 0, facing::north);
  const auto target = Place(unit::side::enemy, 20, {1, 5}, 0, facing::west);
  LookAt(velmo::grid::to_world({1, 5}, 0), 0.5f, 36);
  Frame();

  motion::container_t& motions = *attacker->motions();
  // A push takes the node to follow and returns the one to follow next, so the turn comes after
  // the walk.
  auto tail = motion::push_move(motions, motions.joined(), {0, 8}, {{0, 8}, {0, 7}, {0, 6}, {0, 5}});
  tail = motion::push_turn(motions, tail, facing::east);
  tail.reset();
  Frame(12);
  SaveShot(Frame(), "walk");
  EXPECT_LT(attacker->puppet->grid_position().y, 7.5f) << "under way";
  float highest = 0;
  // Starts at a full cell's distance, so the first frame that comes closer than that is taken as
  // the nearest so far.
  float nearest_to_the_ledge = 1;
  for (int frame = 0; frame < 40 && !motions.finished(); ++frame) {
    const platform::Image picture = Frame();
    const math::Vector3 at = attacker->puppet->grid_position();
    // Height is sampled only between the cell centres 6 and 5, where the ledge lies, so that
    // standing on either cell does not count.
    if (at.y < 5.9f && at.y > 5.1f) highest = std::max(highest, at.z);
    if (std::fabs(at.y - 5.5f) < nearest_to_the_ledge) {
      nearest_to_the_ledge = std::fabs(at.y - 5.5f);
      // Saved under the same name at each closer frame, so the last one written is the closest to
      // the ledge.
      SaveShot(picture, "jump");
    }
  }
  // The upper cell itself is at 2 * level_height, where the unit ends, so merely arriving there
  // would not pass.
  EXPECT_GT(highest, 2 * velmo::grid::level_height) << "in the air over the ledge, above the upper level";
  // The loop also stops after 40 frames; this tells arrival from running out of time.
  ASSERT_TRUE(motions.finished());
  EXPECT_EQ(attacker->cell, (grid_i{0, 5}));
  EXPECT_EQ(attacker->facing, facing::east);

  const motioninf::motion_def* tap = motioninf::find_motion(lantern_tap);
  ASSERT_NE(tap, nullptr);
  const std::vector<phase::unit_result_t> results{{.unit = target, .hit = true}};
  velmo::puppet::timing_t timing;
  motions.play(motions.joined(), *tap, 0, 0, target->cell, {target->cell}, results, &timing);
  ASSERT_FALSE(timing.hits.empty());
  motion::container_t& reactions = *target->motions();
  motion::push_hit_reaction(reactions, reactions.joined(), timing, 1, false);
  // The wait is queued at the gate and lasts until the first hit, so the figure of 12 appears with
  // the blow although it is pushed now.
  motion::push_singly(reactions, motion::push_wait_time(reactions.gate(), timing.hits.front()), {hp_loss_figure, 12});

  const double frame_seconds = 1.0 / 60;
  // The cast drops a part of a frame. The shots then fall at fixed distances from the blow: the
  // first at -3 + 1, two frames before it, and the second 8 + 1 frames later, seven frames after
  // it.
  const int to_the_hit = static_cast<int>(timing.hits.front() / frame_seconds);
  Frame(to_the_hit - 3);
  const platform::Image stepping = Frame();
  SaveShot(stepping, "step");
  EXPECT_GT(attacker->puppet->grid_position().x, 0.2f) << "stepped in towards the target";
  Frame(8);
  const platform::Image hit = Frame();
  SaveShot(hit, "hit");
  EXPECT_GT(LiveEffectCount(), 0) << "the hit mark, the spark and the number";
  EXPECT_GT(target->puppet->grid_position().x, 1.05f) << "pushed back";
  SaveShot(Frame(15), "number");
  FramesUntilIdle(attacker, 240);
  FramesUntilIdle(target, 240);
  SaveShot(Frame(30), "after");
  // The comparison is exact: the step towards the target must leave no offset behind.
  EXPECT_EQ(attacker->puppet->grid_position(), (math::Vector3{0, 5, 2 * velmo::grid::level_height}));
  EXPECT_EQ(target->puppet->grid_position().x, 1) << "back on its cell";
}

TEST_F(ActionShow, AnArticulatedUnitStandsAndStrikesInTheBattle) {
  CopySampleFolder("articulated/unit");
  constexpr int32_t moss_golem = 1020;
  // This is a copy, so changing the picture number leaves the shared unit table as it was.
  velmo::bt_unit_t golem_look = *velmo::find_unit_info(moss_golem);
  golem_look.image_no = -3;  // The sample's golem as the animation editor's project has it.
  const auto golem = Place(unit::side::enemy, moss_golem, {1, 5}, 0, facing::west, &golem_look);
  const auto target = Place(unit::side::player, 10, {0, 5}, 0, facing::east);
  LookAt(velmo::grid::to_world({1, 5}, 0), 0.4f, 30);
  ASSERT_TRUE(golem->puppet->model());
  EXPECT_EQ(golem->puppet->model()->kind, 'A');
  const platform::Image standing = Frame(10);
  SaveShot(standing, "articulated-stand");
  EXPECT_EQ(golem->puppet->model()->playing_name(), "STAND");

  const motioninf::motion_def* tap = motioninf::find_motion(lantern_tap);
  ASSERT_NE(tap, nullptr);
  const std::vector<phase::unit_result_t> results{{.unit = target, .hit = true}};
  velmo::puppet::timing_t timing;
  golem->motions()->play(golem->motions()->joined(), *tap, 0, 0, target->cell, {target->cell}, results, &timing);
  ASSERT_FALSE(timing.hits.empty());
  // Hit times are in seconds, so at 60 frames each this stops at the blow, while the strike is
  // still playing.
  const platform::Image striking = Frame(static_cast<int>(timing.hits.front() * 60));
  SaveShot(striking, "articulated-strike");
  EXPECT_EQ(golem->puppet->model()->playing_name(), "ATTACK");
  // The camera has not been moved since the standing picture, so a difference comes from the scene
  // itself and not from the view.
  EXPECT_NE(striking, standing) << "its arm swings";
  FramesUntilIdle(golem, 240);
  EXPECT_EQ(golem->puppet->model()->playing_name(), "STAND");
}

}  // namespace
