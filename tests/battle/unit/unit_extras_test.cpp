/*
 * Checks the parts of a unit around its passives: anger, voices, carried items and the visuals of
 * conditions. The fixtures write their own tables and place units; the tests then change raw
 * fields or lists and read the result through logical(), a snapshot of the unit. That snapshot is
 * cached, so direct changes to hp, anger or conditions are followed by invalidate_logical before
 * they are read back. One test turns the voice gain off, and the constructor sets it again for the
 * next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/support/battle_scene.h"
#include "battle/unit/logical.h"
#include "device/sound/cache/playback.h"
#include "gamedata/rules/conditions.h"
#include "gamedata/voice/voice_table.h"

namespace {

using namespace velmo::battle::unit;

constexpr int32_t full_anger = 0x11000106;
constexpr int32_t soaked = 0x11000003;  // Muffles every voice but kind 22.

class UnitExtras : public BattleScene {
 protected:
  UnitExtras() {
    // A key holds the kind above kind_shift and the character below it. The three lines belong to
    // character 10, with kinds 5, 8 and 22; the golem gets none, which the voice test relies on.
    velmo::bt_voice_t line{};
    line.key = 5u << velmo::bt_voice_t::kind_shift | 10;  // Mira, kind 5.
    sjis::to_field(line.voices[0], "_mira05");
    velmo::bt_voice_t defeated = line;
    defeated.key = 8u << velmo::bt_voice_t::kind_shift | 10;
    velmo::bt_voice_t muffled = line;
    muffled.key = 22u << velmo::bt_voice_t::kind_shift | 10;
    WriteRecords<velmo::bt_voice_t>(folder, "btVoice", {line, defeated, muffled});
    velmo::unload_bt_voice();
    velmo::sound::set_gains(10000, 10000);
    Create();
    mira = Place(side::player, 10, {6, 6});
    golem = Place(side::enemy, 1020, {8, 6});
    Run();
  }

  std::shared_ptr<unit_t> mira, golem;
};

TEST_F(UnitExtras, AngerBurstsOnceAndReadsAsTheSnapshotSawIt) {
  // With 1 as its second argument, gain_anger adds the plain amount: 90 + 15 passes 100, so the
  // gauge bursts, returns true and falls to 0. With 0 the amount is a share of a vital, reduced by
  // the race's scale: 0.1 gives 10 for Mira and 10 / 1.5, about 6.67, for the golem.
  mira->anger = 90;
  EXPECT_TRUE(mira->gain_anger(15, 1));
  EXPECT_EQ(mira->anger, 0.0f);
  mira->anger = 100;
  EXPECT_FALSE(mira->gain_anger(15, 1)) << "a full gauge only grows";
  EXPECT_EQ(mira->anger, 115.0f);
  mira->anger = 0;
  mira->gain_anger(0.1f, 0);
  EXPECT_FLOAT_EQ(mira->anger, 10.0f) << "a tenth of a vital at scales of 100";
  golem->gain_anger(0.1f, 0);
  EXPECT_NEAR(golem->anger, 10.0f / 1.5f, 1e-4) << "the golem's race scale of 150";

  // set_anger caps at 99, while a direct write can hold 99.5 and is read back unrounded. Under
  // full_anger the snapshot reads 100 where the field was set to 99.5.
  mira->anger = 20;
  mira->set_anger(150);
  EXPECT_EQ(mira->anger, 99.0f);
  mira->anger = 99.5f;
  mira->invalidate_logical();
  EXPECT_DOUBLE_EQ(mira->logical()->anger(), 99.5);
  mira->passives.add_condition(*velmo::find_condition(full_anger), 1, 0, 0);
  mira->invalidate_logical();
  EXPECT_EQ(mira->logical()->anger(), 100.0);
  mira->set_anger(10);
  EXPECT_EQ(mira->anger, 10.0f);
}

TEST_F(UnitExtras, ABurstLaysTheAngerConditions) {
  mira->update_anger_condition(golem->battle_id, *mira->logical());
  EXPECT_TRUE(mira->passives.has(full_anger)) << "the data gives it two turns on every side";
  EXPECT_EQ(mira->passives.max_turns(full_anger), 2);
}

TEST_F(UnitExtras, UnitsSpeakWhatTheTableAndTheirConditionsAllow) {
  EXPECT_FALSE(mira->logical()->can_voice(0));
  EXPECT_TRUE(mira->logical()->can_voice(5));
  EXPECT_FALSE(golem->logical()->can_voice(5)) << "no line in the table";
  mira->passives.add_condition(*velmo::find_condition(soaked), 1, 0, 0);
  mira->invalidate_logical();
  EXPECT_FALSE(mira->logical()->can_voice(5));
  EXPECT_TRUE(mira->logical()->can_voice(22));
  mira->hp = 0;
  mira->invalidate_logical();
  EXPECT_FALSE(mira->logical()->can_voice(22)) << "a fallen unit says nothing";
  EXPECT_TRUE(mira->logical()->can_voice(8)) << "but the line of its defeat";
  // Queuing does not look the line up: the golem has none of kind 8 and is still added.
  std::vector<velmo::sound::voice_candidate_t> requests;
  mira->request_voice(requests, 8);
  golem->request_voice(requests, 8);
  ASSERT_EQ(requests.size(), 2u) << "the line of a defeat is asked of the table only when it plays";
  EXPECT_EQ(requests[0].character, 10);
  velmo::sound::set_gains(10000, 0);
  mira->invalidate_logical();
  EXPECT_FALSE(mira->logical()->can_voice(8)) << "silent with the voices off";
}

TEST_F(UnitExtras, CarriedItemsGiveTheirPassivesUpToTheCapacity) {
  item_list_t& items = golem->items;
  const uint32_t capacity = items.capacity();
  ASSERT_GT(capacity, 0u);
  std::vector<int32_t> ids(capacity + 1, 0x05000001);
  items.add_items(ids);
  EXPECT_EQ(items.entries().size(), capacity + 1);
  // Goes through logical() on each call, and nothing here invalidates it by hand, so changes to
  // the list have to reach the snapshot by themselves.
  const auto brass_wicks = [&] {
    return std::ranges::count_if(*golem->logical()->passives, [](const auto& r) { return r->id == 0x05000001; });
  };
  EXPECT_EQ(brass_wicks(), capacity) << "the one beyond the capacity gives nothing";
  EXPECT_EQ(items.stolen_state(), 1);
  EXPECT_TRUE(items.remove_item(0x05000001));
  EXPECT_EQ(items.entries().size(), capacity) << "the last carried one goes";
  EXPECT_EQ(brass_wicks(), capacity) << "and the one beyond takes its place";
  EXPECT_FALSE(items.remove_item(0x05000002));

  item_list_t& bag = mira->items;
  // steal_random takes from the list it is called on and gives to its argument.
  EXPECT_EQ(bag.steal_random(items).outcome, item_list_t::outcome_t::nothing) << "an empty list gives nothing";
  EXPECT_EQ(bag.stolen_state(), -1) << "and is not marked";
  bag.add_items({0x05000002});
  const auto taken = bag.steal_random(items);
  EXPECT_EQ(taken.item_id, 0x05000002);
  EXPECT_EQ(taken.outcome, item_list_t::outcome_t::from_player);
  EXPECT_EQ(bag.stolen_state(), 0) << "robbed, and holding nothing from elsewhere";
  // The pick is random, so the golem is robbed until 0x05000002 turns up; other items taken on the
  // way count as by_player.
  for (item_list_t::theft_t back; back.item_id != 0x05000002;) {
    back = items.steal_random(bag);
    EXPECT_EQ(back.outcome,
              back.item_id == 0x05000002 ? item_list_t::outcome_t::own_item_back : item_list_t::outcome_t::by_player);
  }
  EXPECT_EQ(items.stolen_state(), 0) << "the golem is left with its own items only";
  EXPECT_EQ(bag.stolen_state(), 1) << "Mira holds the golem's";
}

}  // namespace

namespace {

class ConditionVisuals : public BattleScene {
 protected:
  static constexpr int32_t charmed = 0x11000108;  // Shown by an attendant and the motion "pre_b".

  ConditionVisuals() {
    WriteDocument(folder, "btPassive", R"({"0x11000108": [[14]]})");
    WriteRecords<velmo::condition_record_t>(folder, "btCondition",
                                            {{.id = charmed, .turns = {{{2, 2}, {2, 2}, {2, 2}}}}});
    Create();
    mira = Place(side::player, 10, {6, 6});
    Run();
  }

  std::shared_ptr<unit_t> mira;
};

TEST_F(ConditionVisuals, AVisualWaitsForItsTokenAndGoesWithItsCondition) {
  // The first half of the result is a token. It is null when the condition is missing, has no
  // visual or already has one pending. Holding it keeps the visual waiting; the reset below lets
  // the following frames go on with it.
  EXPECT_EQ(mira->attach_condition_effect(charmed).first, nullptr) << "not without the condition";
  mira->passives.add_condition(*velmo::find_condition(charmed), 1, 0, 0);
  auto [wait, removed] = mira->attach_condition_effect(charmed);
  EXPECT_NE(wait, nullptr);
  EXPECT_EQ(removed, nullptr);
  EXPECT_EQ(mira->attach_condition_effect(charmed).first, nullptr) << "one visual while it is pending";
  EXPECT_EQ(mira->attach_condition_effect(0x11000101).first, nullptr) << "a condition without a visual";
  wait.reset();
  Frame(2);
  mira->passives.remove(charmed);
  // With the condition gone, this call starts nothing new and no visual is left behind.
  mira->attach_condition_effect(charmed);
  EXPECT_TRUE(mira->condition_visuals.empty()) << "the visual goes with the condition";
}

}  // namespace
