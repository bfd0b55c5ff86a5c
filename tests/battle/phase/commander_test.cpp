/*
 * Carries out commands in small staged battles and checks what they leave behind: HP, cells,
 * items, stage variables, particles and the colours of figures. A test places its units, builds a
 * commander with Command and hands it to Carry, which plays it and returns the time taken. Where a
 * test has to look in on single frames, it pushes a CarryTask onto the phase itself and calls
 * Frame until the task is done. HP, anger and experience that a test sets by hand are followed by
 * invalidate_logical, so that the next command works with the new values.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "battle/phase/execution/item_use.h"
#include "battle/phase/execution/territory_events.h"
#include "battle/phase/firing.h"
#include "battle/phase/turn_tasks.h"
#include "battle/stage/variables.h"
#include "battle/staging/definitions/motion_table.h"
#include "battle/staging/motion/container.h"
#include "battle/territory/flower.h"
#include "battle/territory/territories.h"
#include "battle/unit/puppet.h"
#include "battle/unit/units.h"
#include "commander_scene.h"
#include "device/support/pictures.h"
#include "effect/particle/billboard.h"
#include "effect/support/effect_test.h"
#include "gamedata/passive/kinds.h"
#include "gamedata/tables/experience.h"

namespace {

using velmo::grid::grid_i;
using namespace velmo::battle;

// A battle without a variable store reads as 0, so a check for 0 would pass there too. The stage
// events below therefore store 1 as their sign of having run.
int32_t Var(const system_t& battle, const char* name) { return battle.variables ? battle.variables->get(name) : 0; }

// Compares the item id alone; an empty inventory gives false.
bool Carries(const unit::unit_t& unit, int32_t item) {
  return std::ranges::any_of(unit.items.entries(), [&](const auto& entry) { return entry.item_id == item; });
}

using Commander = CommanderScene;

TEST_F(Commander, ASkillLowersTheTargetsHpAndPlaysItsMotion) {
  const auto tobin = Place(unit::side::player, sample::tobin, {7, 6});
  const auto sprite = Place(unit::side::enemy, sample::gloom_sprite, {7, 7});
  const float before = Hp(sprite);
  const auto commander = Command(tobin, sample::rake_sweep, {7, 7});

  // The expected duration comes from the motion's own definition, so the table is loaded before
  // the lookup. The pointer is dereferenced further down, hence the assertion instead of an
  // expectation.
  motioninf::load_motion_table();
  const motioninf::motion_def* sweep = motioninf::find_motion(sample::rake_sweep);
  ASSERT_NE(sweep, nullptr);
  // The definition's timing is fitted to the motion of Tobin's own figure. The last hit is read
  // with back(), which needs a list that is not empty; the next line makes sure of that.
  const velmo::puppet::timing_t timing = motioninf::adjusted_timing(*sweep, tobin->puppet->motion_timing(sweep->name));
  ASSERT_FALSE(timing.hits.empty());

  const double seconds = Carry(commander);
  EXPECT_LT(Hp(sprite), before) << "the sweep hurt the sprite";
  // The sweep's motion turns the camera to the sweeper, and its figure shows after the blow.
  EXPECT_NEAR(battle->field.target_camera.at.z, velmo::grid::to_world({7, 6}, 0).z, 0.01f);
  // A command that finished before the last hit would have ended while its blow was still to come.
  EXPECT_GT(seconds, timing.hits.back());
  // Asserted, because the next line reads the second entry.
  ASSERT_EQ(commander->result.entries.size(), 2u);
  EXPECT_TRUE(commander->result.entries[1].hit);
  EXPECT_EQ(tobin->command_target, (grid_i{7, 7}));
}

TEST_F(Commander, AStagedAttackShowsTheBlowAndTheFigure) {
  CopyEffectFiles();
  // Side by side across the view, so that the camera turning to the sweeper keeps both.
  const auto tobin = Place(unit::side::player, sample::tobin, {7, 7}, 0, velmo::grid::facing::east);
  const auto target = Place(unit::side::enemy, sample::mira, {8, 7}, 0, velmo::grid::facing::west);
  Begin();
  LookAt(velmo::grid::to_world({7, 7}, 0), 0.45f, 18);
  // The task is pushed by hand instead of through Carry, so that the test can stop in the middle
  // of the action and take its pictures: one after settling for 0.35 seconds, one after a further
  // 0.4.
  auto task = velmo::pre_shared::make<CarryTask>(*phase, Command(tobin, sample::rake_sweep, {8, 7}));
  phase->push_task(task, 0);
  Settle(0.35);
  SaveShot(Frame(), "commander-attack");
  Settle(0.4);
  SaveShot(Frame(), "commander-figure");
  // The bound of 20 seconds turns a command that hangs into a failed expectation instead of an
  // endless loop.
  for (double t = 0; !task->done && t < 20; t += frame_seconds) Frame();
  EXPECT_TRUE(task->done);
  SaveShot(Frame(), "commander-after");
  // The sweep pushes its target away; the command ends once it is back on its cell.
  const math::Vector3 figure = target->puppet->grid_position();
  EXPECT_NEAR(figure.x, 8, 0.05);
  EXPECT_NEAR(figure.y, 7, 0.05);
}

// Sees the labels that exist at this moment. A label may come and go within one command, so
// callers ask again while it plays and keep a positive answer.
bool LevelUpPops() {
  return std::ranges::any_of(ParticlesIn(Slot::Label), [](const CBillboard* label) {
    return label->texture && label->texture->FileName().find("B_lvup") != std::string::npos;
  });
}

/// The dark shade of the red flash with which a unit's anger gauge fills.
bool AngerFlashes() {
  // The texture alone is not enough: a shade counts when its initial colour is exactly 0xFF000000
  // as well, so other uses of the same picture are passed over.
  return std::ranges::any_of(ParticlesIn(Slot::Blended), [](const CBillboard* shade) {
    return shade->texture && shade->texture->FileName().find("circle_02") != std::string::npos &&
           shade->init.color == 0xFF000000;
  });
}

TEST_F(Commander, AnActorThatTheActionRaisesALevelShowsItOnceTheReactionsHavePlayed) {
  CopyEffectFiles();
  const auto mira = Place(unit::side::player, sample::mira, {7, 6});
  const auto sprite = Place(unit::side::enemy, sample::gloom_sprite, {7, 7});
  // The same tap is played twice, first from a point where its experience is too little for a
  // level and then from one where it must raise Mira.
  for (const bool levels : {false, true}) {
    SCOPED_TRACE(levels);
    const int32_t level = mira->logical()->level;
    // At level 3, for instance, the first round starts at get_exp_for_level(3) and the second at
    // get_exp_for_level(4) - 1, where a single point gained is enough.
    mira->data->set_exp(levels ? velmo::get_exp_for_level(level + 1) - 1 : velmo::get_exp_for_level(level));
    mira->invalidate_logical();
    bool popped = false;
    EXPECT_GE(Carry(Command(mira, sample::lantern_tap, {7, 7}), 20, [&] { popped |= LevelUpPops(); }), 0);
    EXPECT_EQ(mira->logical()->level, levels ? level + 1 : level);
    EXPECT_EQ(popped, levels);
    // The sprite's HP is filled up again, so that the damage of the first tap does not add to that
    // of the second.
    sprite->hp = std::numeric_limits<float>::max();
    sprite->invalidate_logical();
  }
}

TEST_F(Commander, ATargetWhoseAngerTheBlowFillsFlashesOnceTheReactionsHavePlayed) {
  CopyEffectFiles();
  const auto sprite = Place(unit::side::enemy, sample::gloom_sprite, {7, 7});
  const auto tobin = Place(unit::side::player, sample::tobin, {7, 6});
  for (const float anger : {0.0f, 99.5f}) {  // The bump leaves it short of full, and then fills it.
    SCOPED_TRACE(anger);
    tobin->anger = anger;
    // Tobin is refilled before each bump; otherwise the second round would start with the damage
    // of the first.
    tobin->hp = std::numeric_limits<float>::max();
    tobin->invalidate_logical();
    bool flashed = false;
    EXPECT_GE(Carry(Command(sprite, sample::bump, {7, 6}), 20, [&] { flashed |= AngerFlashes(); }), 0);
    // Of the two starting values just 99.5 is above zero, so the flash is expected in the second
    // round alone.
    EXPECT_EQ(flashed, anger > 0);
  }
}

TEST_F(Commander, AUnitWhoseAngerTheTurnFillsFlashes) {
  CopyEffectFiles();
  const auto mira = Place(unit::side::player, sample::mira, {7, 6});
  Begin();
  // Anger is not reset between the rounds: the 60 comes on top of the 40 already gained, and the
  // sum is what fills the gauge.
  for (const float amount : {40.0f, 60.0f}) {  // Short of full, and then over.
    SCOPED_TRACE(amount);
    auto gain = std::make_shared<velmo::passiveinf::turnadd_t>();
    gain->moment = phase::turn::moment::upkeep;
    gain->what = 10;  // The anger gauge.
    gain->amount = amount;
    // The gain replaces the whole passive list in the unit's computed snapshot. No
    // invalidate_logical may come between this and turn_additions, since the gain is written to
    // the snapshot and not to the unit's own data.
    mira->logical()->passives = std::make_shared<unit::passive_view_t>(unit::passive_view_t{gain});
    phase::turn::hurt_t hurt;
    phase::turn::turn_additions(*battle, unit::side::player, phase::turn::moment::upkeep, hurt);
    // Starts afresh in each round, so that a flash seen in one cannot count for the other.
    bool flashed = false;
    for (double t = 0; t < 0.5; t += frame_seconds) {
      Frame();
      flashed |= AngerFlashes();
    }
    EXPECT_EQ(flashed, amount == 60.0f) << "anger " << mira->anger;
  }
}

TEST_F(Commander, TheMapDarkensAroundTheActorAndItsTargetWhoStayLit) {
  const auto mira = Place(unit::side::player, sample::mira, {7, 6});
  const auto sprite = Place(unit::side::enemy, sample::gloom_sprite, {7, 7});
  const auto bystander = Place(unit::side::player, sample::tobin, {9, 6});
  // The red byte stands for the brightness of the figure: a colour of 0xFF804020 gives 0x80, which
  // is 128.
  const auto red = [](const unit_ptr& unit) { return (unit->puppet->model()->evaluate_colour() >> 16) & 0xff; };
  Begin();
  const uint32_t lit[] = {red(mira), red(sprite), red(bystander)};
  // Keeps the lowest brightness of each unit over the whole action, so the test need not know at
  // which frame the map is darkest.
  uint32_t darkest[] = {lit[0], lit[1], lit[2]};
  auto task = velmo::pre_shared::make<CarryTask>(*phase, Command(mira, sample::lantern_tap, {7, 7}));
  phase->push_task(task, 0);
  for (double t = 0; !task->done && t < 20; t += frame_seconds) {
    Frame();
    const uint32_t now[] = {red(mira), red(sprite), red(bystander)};
    for (size_t i = 0; i < 3; ++i) darkest[i] = std::min(darkest[i], now[i]);
  }
  EXPECT_TRUE(task->done);
  // Integer arithmetic: with a lit value of 255 the limit is 765 / 4 = 191. The bystander has to
  // fall below it and the target must not, while the actor may not change at all.
  EXPECT_LT(darkest[2], lit[2] * 3 / 4) << "the bystander darkens with the map";
  EXPECT_EQ(darkest[0], lit[0]) << "the actor stays lit";
  EXPECT_GE(darkest[1], lit[1] * 3 / 4) << "and so does its target";
}

TEST_F(Commander, AUnitOnAFlowerLightsEachOfItsCellsOnTheGrid) {
  // Counts the additive particles that use the disc's texture. Other lights may be present, so the
  // test compares differences from a first count.
  const auto discs = [] {
    return std::ranges::count_if(ParticlesIn(Slot::Additive), [](const CBillboard* light) {
      return light->texture && light->texture->FileName().find("ball_02") != std::string::npos;
    });
  };
  CopyEffectFiles();
  Stage("[26, 7, 7, 0, 0]");  // Flowers in the middle and in the corner, whose block reaches off the grid.
  const auto mira = Place(unit::side::player, sample::mira, {8, 8});
  const auto sprite = Place(unit::side::enemy, sample::gloom_sprite, {6, 6});
  Begin();
  // The sprite on {6, 6} stands in the middle flower's block just as Mira on {8, 8} does, so it is
  // its side that keeps the cells dark.
  const auto before = discs();
  phase::light_flowers(*battle, *sprite);
  EXPECT_EQ(discs(), before) << "flowers are for the player's units";
  phase::light_flowers(*battle, *mira);
  // The block covers one cell around its flower: 6 to 8 in both directions for {7, 7}, nine cells
  // with 120 discs apiece, 1080 in all.
  EXPECT_EQ(discs() - before, 9 * 120);
  // Puts Mira beside the corner flower without a command. No frame runs in between, so the earlier
  // 1080 discs still count and the four cells inside the grid add 480.
  mira->home = {1, 0};
  phase::light_flowers(*battle, *mira);
  EXPECT_EQ(discs() - before, 13 * 120) << "four cells of the corner's block lie on the grid";
}

TEST_F(Commander, ASkillOfASpecialReachHasNoTargetAndIsWarnedOfOnceInEachBattle) {
  // A copy, so that changing its reach leaves the skill table as it is for other tests.
  velmo::skill_record_t skill = *velmo::find_skill(sample::lantern_tap);  // Next to its user.
  skill.reach = -2;
  const std::string warning =
      "battle/btFiring(1): warning: skill 0x01000001 \"Lantern Tap\" has the special reach -2, which has no shape: "
      "it cannot be aimed.";
  // Counts how often the exact text stands in the log. The search resumes one character after each
  // find, or it would find the same place forever.
  const auto warnings = [&] {
    const std::string log = folder.log();
    size_t count = 0;
    for (size_t at = log.find(warning); at != std::string::npos; at = log.find(warning, at + 1)) ++count;
    return count;
  };
  for (const size_t battles : {1u, 2u}) {
    SCOPED_TRACE(battles);
    if (battles == 2) {  // A later battle of the same run, as a second game would have.
      // The scene lets go of its battle before the port is terminated, and the next one is created
      // after that.
      battle.reset();
      velmo::battle::port::terminate();
      Create();
    }
    const auto mira = Place(unit::side::player, sample::mira, {7, 6});
    Place(unit::side::enemy, sample::gloom_sprite, {7, 7});
    // Two records are built in each battle, yet the total is expected to be 1 after the first
    // battle and 2 after the second: the repeat within a battle stays silent.
    for (int round = 0; round < 2; ++round) {
      const phase::firing_record_t record(phase::build_unit_cell_map(*mira), *mira, skill);
      EXPECT_TRUE(record.targets.empty());
    }
    EXPECT_EQ(warnings(), battles);
  }
}

TEST_F(Commander, ATargetStaysBusyWhileTheActionPlays) {
  const auto tobin = Place(unit::side::player, sample::tobin, {7, 7}, 0, velmo::grid::facing::east);
  const auto target = Place(unit::side::enemy, sample::mira, {8, 7}, 0, velmo::grid::facing::west);
  Begin();
  auto task = velmo::pre_shared::make<CarryTask>(*phase, Command(tobin, sample::rake_sweep, {8, 7}));
  phase->push_task(task, 0);
  int idle_frames = 0;  // The target's queue had nothing while the sweeper still played.
  for (double t = 0; !task->done && t < 20; t += frame_seconds) {
    Frame();
    // Both queues are looked at after the same frame, so a gap of a single frame in the target's
    // queue is enough to fail the test.
    if (!tobin->motions()->finished() && target->motions()->finished()) ++idle_frames;
  }
  EXPECT_TRUE(task->done);
  EXPECT_EQ(idle_frames, 0) << "nothing queued for the target could start in the middle of the action";
}

TEST_F(Commander, AShovedTargetEndsOnItsNewCell) {
  const auto tobin = Place(unit::side::player, sample::tobin, {7, 7}, 0, velmo::grid::facing::east);
  const auto target = Place(unit::side::enemy, sample::mira, {8, 7}, 0, velmo::grid::facing::west);
  EXPECT_GE(Carry(Command(tobin, sample::gentle_shove, {8, 7})), 0);
  // Tobin on {7, 7} shoves eastwards, which takes Mira from {8, 7} to {9, 7}. Cell and figure are
  // checked separately, since the one can change without the other.
  EXPECT_EQ(target->get_cell(), (grid_i{9, 7}));
  const math::Vector3 figure = target->puppet->grid_position();
  EXPECT_NEAR(figure.x, 9, 0.05) << "its figure went along";
  EXPECT_NEAR(figure.y, 7, 0.05);
}

TEST_F(Commander, ACounterAttackAnswersAnAttack) {
  const auto tobin = Place(unit::side::player, sample::tobin, {7, 6});  // Stands firm: he answers attacks.
  const auto sprite = Place(unit::side::enemy, sample::gloom_sprite, {7, 7}, 0, velmo::grid::facing::north);
  const float tobin_before = Hp(tobin), sprite_before = Hp(sprite);
  // The counter tells a real command from mere damage: the bump adds one and the answer to it
  // another.
  const int32_t commands_before = battle->action_count;
  EXPECT_GE(Carry(Command(sprite, sample::bump, {7, 6})), 0);
  EXPECT_LT(Hp(tobin), tobin_before) << "the sprite bumped Tobin";
  EXPECT_LT(Hp(sprite), sprite_before) << "and Tobin swept it back";
  EXPECT_EQ(battle->action_count, commands_before + 2) << "the answer is a command of its own";

  // The sprite does not answer Tobin in turn.
  const float tobin_after = Hp(tobin), sprite_after = Hp(sprite);
  EXPECT_GE(Carry(Command(tobin, sample::rake_sweep, {7, 7})), 0);
  // Compared exactly, because an answering bump would lower Tobin's HP as the first one did.
  EXPECT_EQ(Hp(tobin), tobin_after);
  EXPECT_LT(Hp(sprite), sprite_after);
}

TEST_F(Commander, AnAttackerFelledByOneAnswerIsNotAnsweredAgain) {
  const auto first = Place(unit::side::player, sample::tobin, {6, 7});
  const auto second = Place(unit::side::player, sample::tobin, {8, 7});
  // The sprite stands between the two Tobins, so that its stomp on its own cell strikes both and
  // gives both a reason to answer.
  const auto sprite = Place(unit::side::enemy, sample::gloom_sprite, {7, 7});
  Place(unit::side::enemy, sample::gloom_sprite, {2, 2});  // The battle goes on.
  sprite->hp = 1;
  sprite->invalidate_logical();
  // A marker: nobody stands on {0, 0}, so finding it unchanged afterwards shows that the second
  // Tobin aimed no command.
  const grid_i not_aimed{0, 0};
  second->command_target = not_aimed;
  const float hp1 = Hp(first), hp2 = Hp(second);
  EXPECT_GE(Carry(Command(sprite, sample::stomp, {7, 7})), 0);
  EXPECT_LT(Hp(first), hp1);
  EXPECT_LT(Hp(second), hp2);
  EXPECT_EQ(sprite->out, unit::out_state::fallen) << "the first answer felled the sprite";
  EXPECT_EQ(first->command_target, (grid_i{7, 7}));
  EXPECT_EQ(second->command_target, not_aimed) << "the second Tobin had nobody left to answer";
}

TEST_F(Commander, AFallenUnitLeavesAndIsEarnedFor) {
  // Each of the two events stores a flag of its own, so that one blow can be seen to trigger both.
  Stage(R"([1, 5, [[22, "fell", 1]], 0, [1000]])");
  Stage(R"([1, 12, [[22, "weak", 1]], 0, [1000], 0.5])");
  const auto tobin = Place(unit::side::player, sample::tobin, {7, 6});
  const auto sprite = Place(unit::side::enemy, sample::gloom_sprite, {7, 7});
  sprite->hp = 1;
  sprite->invalidate_logical();
  EXPECT_GE(Carry(Command(tobin, sample::rake_sweep, {7, 7})), 0);
  EXPECT_EQ(sprite->out, unit::out_state::fallen);
  EXPECT_EQ(Var(*battle, "fell"), 1) << "the stage heard of the fall";
  EXPECT_EQ(Var(*battle, "weak"), 1) << "and of the blow that brought it there";
  // The test still holds a pointer to the sprite, so its leaving is checked by looking for the
  // same unit in the battle's list, not by its destruction.
  const auto still_there = battle->units->find_if([&](const auto& unit) { return unit == sprite; });
  EXPECT_EQ(still_there, nullptr) << "the sprite has left the battle";
  // Asserted before the entry is read by index, since indexing a standard map would insert an
  // empty one for a missing key.
  ASSERT_EQ(battle->unit_scores.count(sample::gloom_sprite), 1u);
  EXPECT_EQ(battle->unit_scores[sample::gloom_sprite].attacker_id, sample::tobin) << "Tobin is credited with it";
  EXPECT_GT(battle->unit_scores[sample::gloom_sprite].action_count, 0);
}

TEST_F(Commander, AMoveOntoATreasurePicksItUp) {
  constexpr int32_t lamp_oil = 0x06000001;
  const auto tobin = Place(unit::side::player, sample::tobin, {8, 6});
  battle->territories->add(velmo::pre_shared::make<territory::treasure_t>(*battle, grid_i{8, 6}, lamp_oil));
  EXPECT_GE(Carry(Command(tobin, 0, {})), 0);
  EXPECT_FALSE(Carries(*tobin, lamp_oil)) << "standing still on it takes nothing";

  const auto commander = Command(tobin, 0, {});
  // The move consists of this difference alone: the commander's cell is {7, 6} while Tobin already
  // stands on {8, 6}. In the first command no other starting cell was set, so nothing was picked
  // up.
  commander->cell = {7, 6};  // Where it stood before it moved onto the treasure.
  EXPECT_GE(Carry(commander), 0);
  EXPECT_TRUE(Carries(*tobin, lamp_oil));
  EXPECT_FALSE(battle->territories->holds_cell({8, 6})) << "the treasure is gone from the map";
}

TEST_F(Commander, AMoveOntoAnEnterSpotRunsItsEvent) {
  // The last two numbers are the cell of the spot, which is where Tobin is placed.
  Stage(R"([1, 3, [[22, "entered", 1]], 1, [], 8, 6])");
  const auto tobin = Place(unit::side::player, sample::tobin, {8, 6});
  const auto commander = Command(tobin, 0, {});
  commander->cell = {7, 6};
  EXPECT_GE(Carry(commander), 0);
  EXPECT_EQ(Var(*battle, "entered"), 1);
}

TEST_F(Commander, AnEnterSpotWhoseEventFailsSaysWhoseEnteringItWasAndGoes) {
  // The first instruction sets the flag and the second fails, so the flag shows that the list ran
  // up to the failure.
  Stage(R"([1, 3, [[22, "entered", 1], [5, "nowhere"]], 1, [], 8, 6])");
  const auto tobin = Place(unit::side::player, sample::tobin, {8, 6});
  try {
    // Called directly, so that the exception reaches the test. The line after it runs just when
    // nothing was thrown.
    phase::enter_spots(*battle, *tobin);
    ADD_FAILURE() << "the event failed";
  } catch (const std::runtime_error& error) {
    EXPECT_THAT(error.what(), testing::HasSubstr("enter event of "));
    EXPECT_THAT(error.what(), testing::HasSubstr(".dat, opcode 5: "));
  }
  EXPECT_EQ(Var(*battle, "entered"), 1);
  EXPECT_FALSE(phase::enters_spot(*battle, *tobin)) << "the spot is gone";
}

TEST_F(Commander, AnItemCommandSpendsTheItem) {
  const auto tobin = Place(unit::side::player, sample::tobin, {7, 6});
  tobin->items.add_items({sample::honey_bun});
  tobin->hp = 10;
  tobin->invalidate_logical();
  // Gives no command when the unit has no such item to use, so the result is asserted before it is
  // dereferenced. The command's skill id is the id of the item itself.
  const std::optional<phase::command_t> bun = phase::item_command(*tobin, sample::honey_bun);
  ASSERT_TRUE(bun.has_value());
  EXPECT_EQ(bun->skill_id, sample::honey_bun);

  // The starting cell and the target are both Tobin's own cell: he eats the bun where he stands.
  phase::command_t::pack_t pack{.unit = tobin,
                                .before = tobin->get_cell(),
                                .command = std::make_shared<phase::command_t>(*bun),
                                .item_id = sample::honey_bun,
                                .target = tobin->get_cell()};
  EXPECT_GE(Carry(phase::make_commander(pack)), 0);
  EXPECT_GT(Hp(tobin), 10) << "the bun restored some HP";
  EXPECT_FALSE(Carries(*tobin, sample::honey_bun)) << "and is eaten";
  EXPECT_FALSE(phase::item_command(*tobin, sample::honey_bun).has_value());
}

TEST_F(Commander, EquipmentThatTeachesASkillIsNotUsedUp) {
  const auto tobin = Place(unit::side::player, sample::tobin, {7, 6});
  const auto sprite = Place(unit::side::enemy, sample::gloom_sprite, {7, 7});
  tobin->items.add_items({sample::amber_bell});
  tobin->invalidate_logical();
  // The bell is carried but yields no item command; what it teaches turns up in the unit's command
  // list instead.
  EXPECT_FALSE(phase::item_command(*tobin, sample::amber_bell).has_value()) << "the bell is no item to use";
  const auto taught = std::ranges::any_of(tobin->logical()->command_list(), [](const unit::skill_t& skill) {
    return skill.skill && skill.skill->id == sample::lullaby;
  });
  EXPECT_TRUE(taught) << "its skill is among the unit's own";

  // Even a command that names the bell as its item leaves it.
  EXPECT_GE(Carry(Command(tobin, sample::lullaby, sprite->get_cell(), sample::amber_bell)), 0);
  EXPECT_TRUE(Carries(*tobin, sample::amber_bell));
}

TEST_F(Commander, ALongRangeAbilityWidensTheReach) {
  const auto tobin = Place(unit::side::player, sample::tobin, {7, 7});
  const velmo::skill_record_t& sweep = *velmo::find_skill(sample::rake_sweep);  // The four neighbours.
  // Builds a new record on each call, so that it takes in the passives of that moment. The binary
  // search relies on in_range being sorted.
  const auto reaches = [&](grid_i cell) {
    const phase::firing_record_t record(phase::build_unit_cell_map(*tobin), *tobin, sweep);
    return std::ranges::binary_search(record.in_range, cell);
  };
  EXPECT_TRUE(reaches({8, 7}));
  EXPECT_FALSE(reaches({9, 7}));

  // The snapshot and its passive list are both copied before the change, so that whoever shares
  // the old ones sees no difference.
  auto snapshot = std::make_shared<unit::logical_t>(*tobin->logical());
  auto passives = std::make_shared<unit::passive_view_t>(*snapshot->passives);
  passives->push_back(std::make_shared<velmo::passiveinf::longrange_t>());
  // Brings the appended record to its place in the order of kinds; being stable, the sort keeps
  // records of the same kind in their sequence.
  std::ranges::stable_sort(*passives, {}, [](const auto& record) { return record->kind; });
  snapshot->passives = passives;
  // Set directly and not invalidated afterwards, so that the next record is built from it. {9, 7}
  // is two cells from Tobin, just outside the reach checked above.
  tobin->snapshot = snapshot;
  EXPECT_TRUE(reaches({9, 7})) << "one ring further";
}

}  // namespace
