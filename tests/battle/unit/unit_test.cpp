/*
 * Checks whole units in a battle: their ids, vitals, ways of leaving, figure on the field, ground
 * decal and cockpit. The fixtures create the battle; the tests place units, let frames pass where
 * time matters and read the state back. Much of that state is lent as tokens: a held position, a
 * fade or a group lasts while the test keeps the returned pointer, so the place where a pointer is
 * reset is part of the test. Logical snapshots are cached, so a raw field that is written needs
 * invalidate_logical before it shows.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "battle/hud/cockpit.h"
#include "battle/phase/unit_result.h"
#include "battle/staging/motion/container.h"
#include "battle/staging/motion/simple_nodes.h"
#include "battle/support/battle_scene.h"
#include "battle/unit/logical.h"
#include "battle/unit/puppet.h"
#include "device/support/pictures.h"
#include "gamedata/config/config.h"
#include "gamedata/rules/conditions.h"

namespace {

using namespace velmo::battle::unit;

constexpr int32_t mira = 10, tobin = 20, firefly = 1030;

class Units : public BattleScene {
 protected:
  Units() { Create(); }
};

// The first Mira and Tobin take 0x10000000 plus their table number (20 is 0x14). The others draw
// from one counter shared between kinds: the firefly gets 0x10010001, the second Tobin 0x10010002,
// and the number 0x10000, too large for the low 16 bits, 0x10010003.
TEST_F(Units, TheFirstOfAKindKeepsItsNumberAndTheOthersAreCounted) {
  EXPECT_EQ(Place(1, mira, {1, 1})->battle_id, 0x1000000Au);
  EXPECT_EQ(Place(2, firefly, {2, 1})->battle_id, 0x10010001u) << "fireflies are anonymous";
  EXPECT_EQ(Place(2, tobin, {3, 1})->battle_id, 0x10000014u);
  EXPECT_EQ(Place(2, tobin, {4, 1})->battle_id, 0x10010002u);
  EXPECT_EQ(battle->units->allocate_battle_id(0x10000), 0x10010003u) << "beyond the table numbers";
}

TEST_F(Units, AFreshUnitShowsItsFullVitals) {
  const auto unit = Place(1, mira, {1, 1});
  // FLT_MAX stands for full: the snapshot cuts it down to the unit's highest hp.
  EXPECT_EQ(unit->hp, FLT_MAX);
  const auto logical = unit->logical();
  EXPECT_EQ(logical->vitals, (velmo::vital_t{logical->stats.hp, logical->stats.mp}));
  EXPECT_TRUE(logical->alive);
  EXPECT_EQ(unit->logical(), logical) << "kept until something changes";
}

TEST_F(Units, VitalsAreClampedWithAFloorOfOnePoint) {
  const auto unit = Place(1, mira, {1, 1});
  const float most = unit->logical()->stats.hp;
  // An hp of 0.5 is shown as it is but counts as dead, and anything above the maximum is cut to
  // it. has_left has to be the opposite of alive.
  const struct {
    float hp;
    float shown;
    bool alive;
  } cases[] = {{0.5f, 0.5f, false}, {5, 5, true}, {most + 10, most, true}, {0, 0, false}};
  for (const auto& c : cases) {
    unit->hp = c.hp;
    unit->invalidate_logical();
    EXPECT_EQ(unit->logical()->vitals.hp, c.shown) << c.hp;
    EXPECT_EQ(unit->logical()->alive, c.alive) << c.hp;
    EXPECT_EQ(unit->has_left(), !c.alive);
  }
}

TEST_F(Units, BaseStatsFollowTheLevelAndTheDifficulty) {
  const auto unit = Place(1, mira, {1, 1});
  const velmo::bt_race_t& race = *unit->race_record;
  const auto logical = unit->logical();
  EXPECT_EQ(logical->base_stats.hp, race.status_add.hp + race.status_base.hp);
  unit->level_bonus = 2;
  unit->invalidate_logical();
  // Two levels add 2 * growth * base to the sum checked above. EXPECT_EQ compares floats exactly,
  // so regrouping these terms could make it fail by rounding.
  const float grown = race.status_add.hp + race.status_base.hp + 2 * race.status_growth.hp * race.status_base.hp;
  EXPECT_EQ(unit->logical()->base_stats.hp, grown);
}

TEST_F(Units, ASpecialUnitIsDrawnLargerUnlessItsRaceKeepsItsSize) {
  const float factor = velmo::get_config_float(87, 1);
  // With a factor of 1 the comparisons below would hold without any enlarging.
  ASSERT_NE(factor, 1) << "the sample enlarges them";
  const auto plain = Place(2, tobin, {1, 1});
  const auto special = Place(2, tobin, {2, 1}, flag::special);
  EXPECT_FLOAT_EQ(special->scale, plain->scale * factor);
  EXPECT_FLOAT_EQ(special->body_height, plain->body_height * factor);
  EXPECT_EQ(special->logical()->rules_side, side::special);
  constexpr int32_t moss_golem = 1020;  // Its race keeps its size.
  EXPECT_FLOAT_EQ(Place(2, moss_golem, {3, 1}, flag::special)->scale, Place(2, moss_golem, {4, 1})->scale);
}

TEST_F(Units, AnImmobileUnitReportsTheFixedCellOnlyWhileItsPositionIsHeld) {
  // hold_position answers null until the unit carries immobile_object. After that get_cell gives
  // {5, 5} while the token lives, and {1, 1} again once it is reset. Asking twice returns the same
  // token.
  const auto unit = Place(1, mira, {1, 1});
  EXPECT_EQ(unit->hold_position(), nullptr) << "not an immobile object";
  unit->flags |= flag::immobile_object;
  battle->fixed_cell = {5, 5};
  battle->fixed_cell_set = true;
  EXPECT_EQ(unit->get_cell(), (velmo::grid::grid_i{1, 1}));
  auto held = unit->hold_position();
  EXPECT_EQ(unit->hold_position(), held);
  EXPECT_EQ(unit->get_cell(), (velmo::grid::grid_i{5, 5}));
  held.reset();
  EXPECT_EQ(unit->get_cell(), (velmo::grid::grid_i{1, 1}));
}

TEST_F(Units, AUnitThatHasLeftKeepsItsCockpitHidden) {
  const auto unit = Place(1, mira, {1, 1});
  Place(2, firefly, {3, 3});
  Run();
  EXPECT_TRUE(unit->cockpit->shown());
  unit->set_out_state(out_state::gone);
  unit->set_out_state(out_state::fallen);
  EXPECT_EQ(unit->out, out_state::gone) << "only the first way out counts";
  unit->set_cockpit_visible(true);
  EXPECT_FALSE(unit->cockpit->shown());
}

TEST_F(Units, ALivingUnitIsStillTakenAwayButKeepsItsState) {
  auto unit = Place(1, mira, {1, 1});
  Place(2, firefly, {3, 3});
  Run();
  const std::weak_ptr<unit_t> watch = unit;
  unit->kill_onself({}, 0.5);
  EXPECT_EQ(unit->out, out_state::in_battle);
  EXPECT_FALSE(unit->bookkeeping_pending);
  // Drops the test's own reference, so that watch expires when the battle lets the unit go. As the
  // unit has hp left, kill_onself has not touched its state.
  unit.reset();
  Frame(2);
  EXPECT_FALSE(watch.expired()) << "its dying motion lasts half a second";
  Frame(40);
  EXPECT_TRUE(watch.expired()) << "its last motion has ended";
}

TEST_F(Units, ADefeatedUnitHasGoneAndItsCockpitFallsQuiet) {
  const auto unit = Place(1, mira, {1, 1});
  Place(2, tobin, {5, 5});
  Run();
  unit->hp = 0;
  unit->invalidate_logical();
  // With no hp left the call sets the state at once, without a frame passing. The snapshot is not
  // invalidated after it, so it still carries in_battle.
  unit->kill_onself({}, 0.5);
  EXPECT_EQ(unit->out, out_state::gone);
  EXPECT_TRUE(unit->cockpit->quiet[1]);
  EXPECT_EQ(unit->logical()->out, out_state::in_battle) << "the snapshot still shows the unit as it was";
}

TEST_F(Units, ASentOffAnonymousUnitPaysItsMiasmaBeforeItGoes) {
  Place(1, mira, {1, 1});
  Place(2, tobin, {5, 5});
  auto sent = Place(2, firefly, {3, 3});  // Worth 2 + 0.5 at level 1, so 2.
  Run();
  // Starts the miasma at 10 with room up to 999, so the payment shows in full: 2.5 is cut to 2,
  // and 10 + 2 gives 12.
  battle->set_miasma_range(10, 999);
  sent->set_out_state(out_state::withdrawn);
  sent->invalidate_logical();
  const std::weak_ptr<unit_t> watch = sent;
  sent->kill_onself({}, 0.5);
  sent.reset();
  Frame(60);
  EXPECT_EQ(battle->get_miasma().first, 12);
  EXPECT_TRUE(watch.expired());
}

TEST_F(Units, AStayDimsTheUnitAndEndsItsTurn) {
  const auto unit = Place(1, mira, {1, 1});
  EXPECT_TRUE(unit->logical()->abilities.active);
  // active turns false without a call to invalidate_logical, so start_stay sees to the snapshot
  // itself. A second start returns the same token.
  auto stay = unit->start_stay();
  EXPECT_EQ(unit->start_stay(), stay);
  EXPECT_FALSE(unit->logical()->abilities.active);
  unit->end_stay();
  stay.reset();
  unit->invalidate_logical();
  EXPECT_TRUE(unit->logical()->abilities.active);
}

TEST_F(Units, GroupsKeepTheirIdsAscendingWhileTheyAreHeld) {
  const auto a = Place(2, tobin, {1, 1}), b = Place(1, mira, {2, 1});
  // Passed as Tobin, Mira and stored by id, 0x1000000A before 0x10000014. The list of units does
  // not keep the group alive: once the test drops its pointer, newest_group is null.
  auto group = battle->units->push_group({a, b});
  EXPECT_EQ(*group, (std::vector<velmo::gameid::UNIT_ID>{0x1000000A, 0x10000014}));
  EXPECT_EQ(battle->units->newest_group(), group);
  group.reset();
  EXPECT_EQ(battle->units->newest_group(), nullptr);
}

TEST_F(Units, AWalkMeetsTheUnitsPlacedMeanwhileButNotOneRemoved) {
  const auto first = Place(1, mira, {1, 1}), second = Place(2, tobin, {2, 1});
  std::vector<uint32_t> met;
  std::shared_ptr<unit_t> late;
  battle->units->for_each([&](const std::shared_ptr<unit_t>& unit) {
    met.push_back(unit->battle_id);
    // Without this return each unit met would place another firefly, and as units placed during
    // the walk are met too, it would not end.
    if (unit != first) return;
    battle->units->remove(second.get());
    late = Place(2, firefly, {3, 1});
  });
  EXPECT_EQ(met, (std::vector<uint32_t>{first->battle_id, late->battle_id}));
  EXPECT_EQ(battle->units->find_if([&](const auto& unit) { return unit == second; }), nullptr);
}

TEST(Rectangles, AreListedRowByRow) {
  // Both corners are included and x runs fastest. A first corner to the right of the last gives an
  // empty list.
  EXPECT_EQ(rect_cells(1, 2, 2, 3), (std::vector<velmo::grid::grid_i>{{1, 2}, {2, 2}, {1, 3}, {2, 3}}));
  EXPECT_TRUE(rect_cells(2, 0, 1, 0).empty());
}

class Puppets : public BattleScene {
 protected:
  Puppets() { Create(); }
};

TEST_F(Puppets, FaceTheNearestQuarterTurn) {
  const auto unit = Place(1, mira, {1, 1}, 0, 2);
  const auto& model = unit->puppet->model();
  ASSERT_NE(model, nullptr);
  constexpr float pi = std::numbers::pi_v<float>;
  EXPECT_FLOAT_EQ(model->yaw(), -pi / 2);
  // Directions are quarter turns: pi / 2 is 0, -pi / 2 is 2 and pi is 3. The edge between 2 and 3
  // lies at -3 * pi / 4, tried 0.01 to either side. A yaw that is not a number gives 0.
  const struct {
    float yaw;
    int32_t direction;
  } cases[] = {{-pi / 2, 2}, {pi, 3}, {-3 * pi / 4 - 0.01f, 3}, {-3 * pi / 4 + 0.01f, 2}, {pi / 2, 0}, {NAN, 0}};
  for (const auto& c : cases) {
    model->set_yaw(c.yaw);
    EXPECT_EQ(unit->puppet->direction(), c.direction) << c.yaw;
  }
}

TEST_F(Puppets, StandOnTheirCellAndReportIt) {
  const auto unit = Place(1, mira, {3, 2});
  const math::Vector3 at = unit->puppet->grid_position();
  EXPECT_NEAR(at.x, 3, 1e-4);
  EXPECT_NEAR(at.y, 2, 1e-4);
  // Clears the cell, so that sync_cell has to work it out from the model.
  unit->cell = {};
  unit->sync_cell();
  EXPECT_EQ(unit->cell, (velmo::grid::grid_i{3, 2}));
  EXPECT_EQ(unit->puppet->point_at(0), unit->puppet->position());

  // However the camera leans, the head shows straight above the feet.
  Place(2, tobin, {8, 6});
  Run();
  // point_at(0) is the feet and point_at(1) the head. Screen y grows downwards, so the head has
  // the smaller y.
  for (const float pitch : {0.3f, 0.9f, 1.4f}) {
    LookAt(velmo::grid::to_world({5, 4}, 0), pitch, 34);
    Frame();
    const math::Vector3 feet = velmo::renderer::frame_capture.project(unit->puppet->point_at(0));
    const math::Vector3 head = velmo::renderer::frame_capture.project(unit->puppet->point_at(1));
    EXPECT_NEAR(head.x, feet.x, 0.5f) << pitch;
    EXPECT_LT(head.y, feet.y - 40) << pitch;
  }
}

TEST_F(Puppets, TheGroundDecalFollowsTheModelsFadeAndItsMotions) {
  const auto unit = Place(1, mira, {3, 2});
  Place(2, firefly, {6, 6});
  Run();
  Frame();
  // A reference, so the checks read the live decal, which takes up a change in the next Frame.
  // Alpha 0x80 is half of 0xFF, and a fade of 0.5 halves it again to 0x40.
  const ground_decal_t& decal = unit->puppet->decal();
  EXPECT_EQ(decal.colour, 0x80FFFFFFu) << "half of full alpha";
  EXPECT_EQ(decal.routine, ground_decal_t::routine_t::plain) << "idle";
  const auto fade = unit->hold_fade(0.5);
  Frame();
  EXPECT_EQ(decal.colour, 0x40FFFFFFu);
  auto wait = unit->motions()->joined()->emplace<velmo::battle::motion::wait_time_t>(0.5);
  wait.reset();
  Frame();
  EXPECT_EQ(decal.routine, ground_decal_t::routine_t::soft) << "while a motion plays";
  Frame(40);
  EXPECT_EQ(decal.routine, ground_decal_t::routine_t::plain);
}

TEST_F(Puppets, TheGroundDecalDarkensOnlyTheGroundUnderTheUnit) {
  const auto unit = Place(1, mira, {5, 4});
  Place(2, firefly, {12, 8});
  Run();
  LookAt(velmo::grid::to_world({6, 5}, 0), 0.9f, 34);
  const math::Vector3 feet = unit->puppet->position();
  const auto pixel = [](math::Vector3 at) {
    const math::Vector3 p = velmo::renderer::frame_capture.project(at);
    return math::Point{static_cast<int32_t>(p.x), static_cast<int32_t>(p.y)};
  };
  platform::Image with_unit = Frame(2);
  // Beside the feet, and on the same terrace beyond the decal's rim, which large walk faces may still reach.
  const math::Point beside = pixel(feet + math::Vector3{2, 0, 0}), beyond = pixel(feet + math::Vector3{-5, 0, -1});
  // The camera stays put from here on, so these two pixels can be compared between the pictures.
  const uint32_t beside_before = with_unit.at(beside.x, beside.y), beyond_before = with_unit.at(beyond.x, beyond.y);

  auto fade = unit->hold_fade(0);
  const platform::Image faded = Frame(2);
  // The fade has to end before the unit moves, or the missing shadow in the next picture could
  // come from the fade. That picture supplies the bare ground for the comparison with the faded
  // one.
  fade.reset();
  unit->puppet->model()->set_position(velmo::grid::to_world({11, 8}, 0));
  const platform::Image moved = Frame(2);
  const uint32_t bare = moved.at(beside.x, beside.y);
  EXPECT_LT(argb::green(beside_before) + 20, argb::green(bare)) << "its shadow has gone along";
  EXPECT_TRUE(PixelIs(moved, beyond, beyond_before, 3)) << "the ground beyond was never shaded";
  EXPECT_TRUE(PixelIs(faded, beside, bare, 3)) << "the shadow fades with the model";
}

TEST_F(Puppets, AStayHoldsItsPoseUntilItEnds) {
  const auto unit = Place(1, mira, {1, 1});
  const auto poses = [&] {
    std::vector<std::string> live;
    // The model keeps weak references to its pose sources, so just those still held elsewhere are
    // listed. The motion started further down is kept in a variable for that reason.
    for (const auto& source : unit->puppet->model()->passive().sources) {
      if (const auto held = source.lock()) live.emplace_back(held->name.view());
    }
    return live;
  };
  auto stay = unit->start_stay();
  EXPECT_EQ(poses(), std::vector<std::string>{"STAY"});
  unit->end_stay();
  EXPECT_TRUE(poses().empty()) << "even while the phase still holds the stay";
  unit->set_out_state(out_state::fallen);
  const auto pose = unit->play_motion("stand");
  EXPECT_EQ(poses(), std::vector<std::string>{"DAMAGE"});
}

// The figure is removed before the unit is placed, so the puppet finds none. Its answers mark the
// lack: direction -1, coordinates that are not numbers, an unset cell. play_motion still returns a
// token, holding 0, and a motion still has a length.
TEST_F(Puppets, WithoutAModelAnswerUnsetValues) {
  // A race whose figure is missing from the installation.
  std::filesystem::remove(folder.program() / "sprite" / "unit" / "ch013.spr");
  auto unit = Place(2, firefly, {1, 1});
  ASSERT_FALSE(unit->puppet->model());
  EXPECT_EQ(unit->puppet->direction(), -1);
  EXPECT_TRUE(std::isnan(unit->puppet->position().x));
  EXPECT_TRUE(std::isnan(unit->puppet->point_at(1).y));
  EXPECT_EQ(*std::static_pointer_cast<int32_t>(unit->puppet->play_motion("stand")), 0);
  unit->sync_cell();
  EXPECT_FALSE(unit->cell.is_set());
  EXPECT_EQ(unit->facing, -1);
  EXPECT_GT(unit->puppet->motion_length("STAND").end, 0);
}

class Cockpits : public BattleScene {
 protected:
  Cockpits() {
    // Three displayed conditions, and one that is not.
    velmo::condition_record_t shown{}, quiet{};
    // The flag 0x20 marks a condition as displayed.
    shown.flags = 0x20;
    auto with_id = [](velmo::condition_record_t record, int32_t id) {
      record.id = id;
      return record;
    };
    WriteRecords(folder, "btCondition",
                 {with_id(shown, 0x11000001), with_id(shown, 0x11000003), with_id(quiet, 0x11000004),
                  with_id(shown, 0x11000017)});
    Create();
    unit = Place(1, mira, {2, 2});
    Place(2, firefly, {6, 6});
    Run();
  }

  unit_t::cockpit_t& cockpit() { return *unit->cockpit; }

  std::shared_ptr<unit_t> unit;
};

TEST(ConditionIcons, ByTheLowBitsOfTheId) {
  const struct {
    int32_t id, image;
  } cases[] = {{0x11000000, 600}, {0x11000016, 622}, {0x11000017, 0}, {0x11000105, 615},
               {0x11000106, 617}, {0x1100010A, 612}, {0x11FFFFFF, 0}, {0x11800001, 0}};
  // For 0x11000016 the image is 600 plus the low number, 22, but 0x11000017 has none. The ids from
  // 0x11000105 follow no such sum: 0x105 gives 615 and 0x106 gives 617. 0x11800001 gives 0
  // although its last byte is 1, so higher bits count too.
  for (const auto& c : cases) EXPECT_EQ(condition_icon_image(c.id), c.image) << std::hex << c.id;
}

TEST_F(Cockpits, LendPercentagesAndQueueMessagesUnlessQuiet) {
  EXPECT_NE(cockpit().show_affinity(0.425f), nullptr);
  EXPECT_EQ(cockpit().show_affinity(0.425f)->value, 42) << "ties to even";
  // quiet[0] stops the percentages; quiet[1] keeps the whole cockpit hidden, even through a
  // refresh.
  cockpit().quiet[0] = true;
  EXPECT_EQ(cockpit().show_affinity(0.5f), nullptr);
  cockpit().quiet[1] = true;
  cockpit().refresh({});
  EXPECT_FALSE(cockpit().shown());

  constexpr int32_t bramble = 1040;  // An immobile object.
  const auto object = Place(2, bramble, {4, 4});
  EXPECT_EQ(object->show_affinity(0.5f), nullptr);
  object->cockpit->refresh({});
  EXPECT_FALSE(object->cockpit->shown());
}

TEST_F(Cockpits, AreProjectedAgainWhenOnlyTheCameraMoves) {
  LookAt(velmo::grid::to_world({2, 2}, 0), 0.9f, 34);
  Frame();
  const double x = cockpit().placement.x;
  // Nothing about the unit changes here, so the new placement can come from the camera alone.
  LookAt(velmo::grid::to_world({4, 2}, 0), 0.9f, 34);
  Frame();
  EXPECT_GT(x - cockpit().placement.x, 50) << "the unit now shows further left";
}

TEST_F(Cockpits, HidingTheHeadLeavesTheSideMarker) {
  cockpit().refresh({0x11000003, 0x11000001, 0x11000004, 0x11000017});
  EXPECT_TRUE(cockpit().shown());
  cockpit().hide_head(1.5);
  // A shorter time does not cut a longer one: the 0 leaves the 1.5 seconds running. At about 60
  // frames a second, 80 frames are 1.33 s and 95 are 1.58 s, on either side of the end.
  cockpit().hide_head(0);
  EXPECT_TRUE(cockpit().head_hidden());
  Frame(80);
  EXPECT_TRUE(cockpit().head_hidden());
  Frame(15);
  EXPECT_FALSE(cockpit().head_hidden());
}

TEST_F(Cockpits, AHoverSettlesWhileItIsHeld) {
  auto hover = std::make_shared<unit_t::fluffy_t>(unit->puppet->model(), 1.5f);
  battle->advancers.add(hover);
  Frame(30);
  EXPECT_GT(std::abs(hover->offset()), 0.0f);
  // Held, the swing dies away to under 0.001 within 240 frames, and the model's y offset follows
  // the same number.
  const auto held = hover->hold();
  Frame(240);
  EXPECT_NEAR(hover->offset(), 0, 1e-3);
  EXPECT_EQ(unit->puppet->model()->offset().y, hover->offset());
}

}  // namespace
