/*
 * Covers the way from a motion definition in a packed document to a timed list of records. Loading
 * files each record under the anchor and key in force at that point; anchor_moment turns such a
 * pair into a moment, given the start, hits and end of a motion; adjusted_timing applies the
 * definition's own length and extra hits; and schedule sorts the result. The last tests cover
 * target_set_t, which splits an action's results into lists of units. The motion table is global,
 * so its fixture unloads it after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

#include "battle/phase/unit_result.h"
#include "battle/staging/definitions/motion_table.h"
#include "battle/staging/motion/motion_scene.h"
#include "formats/packed_writer.h"
#include "vlib/packed/document.h"

namespace {

using namespace velmo::battle::motioninf;
using velmo::battle::phase::unit_result_t;
using velmo::puppet::timing_t;

/// A document of motion definitions from JSON, in which the number 1.25 stands for NaN.
velmo::deserialize_acp::document_t Document(std::string_view json) {
  platform::Bytes bytes = formats::pack_json(json);
  // Replaces the marker's byte pattern throughout the packed bytes. Marker and NaN have the same
  // width, so offsets stay valid, and the search resumes behind each replacement. 1.25 is exact in
  // binary, so its pattern is predictable, but it can no longer serve as an ordinary number in
  // these documents.
  const auto patch = [&](auto marker, auto nan) {
    const auto from = std::bit_cast<std::array<uint8_t, sizeof marker>>(marker);
    const auto to = std::bit_cast<std::array<uint8_t, sizeof nan>>(nan);
    for (auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end()); at != bytes.end();
         at = std::search(at, bytes.end(), from.begin(), from.end())) {
      at = std::copy(to.begin(), to.end(), at);
    }
  };
  // Both widths are patched, since a number may be packed as a double or as a float.
  patch(1.25, std::numeric_limits<double>::quiet_NaN());
  patch(1.25f, std::numeric_limits<float>::quiet_NaN());
  return velmo::deserialize_acp::document_t(std::move(bytes));
}

class MotionTable : public ::testing::Test {
 protected:
  // The body of a destructor runs before the members go, so the table is unloaded while document
  // still exists.
  ~MotionTable() override { unload_motion_table(); }

  void Load(std::string_view json) {
    document = Document(json);
    load_motion_table(document.root());
  }

  velmo::deserialize_acp::document_t document;
};

const timing_t timing{.launch = 0.2, .end = 3.2, .hits = {0.5, 1.0}};

TEST_F(MotionTable, RecordsAreFiledUnderTheirAnchorAndKey) {
  // A -2 record sets the anchor and key for those after it. The sound se001 comes before any and
  // lands under anchor 0, key 0; se002 and the quake follow [-2, 2, 0.1] and land under anchor 2,
  // key 0.1. The records -3, -4 and -6 set the hit mark, option and length of the whole
  // definition. The unknown 99, the loose string and the empty record at the end do not spoil what
  // was read.
  Load(R"({"7": ["attack", [0, "se001"], [-2, 2, 0.1], [0, "se002", 0.5], [1], [-2, 10, 0.5], [11, -0.5, 0.3],
                 [-3, 2, 1.5, "se003"], [-4, 5], [-6, 1.0, [0.3, 1.25]], [99, 1], "loose", []],
           "07": ["second"]})");
  const motion_def* definition = find_motion(7);
  ASSERT_NE(definition, nullptr);
  EXPECT_EQ(definition->name, "ATTACK");
  EXPECT_EQ(definition->anchors[0].at(0).size(), 1u);
  ASSERT_EQ(definition->anchors[2].at(0.1).size(), 2u) << "a sound and a quake, in file order";
  const auto& sound = dynamic_cast<const sound_t&>(*definition->anchors[2].at(0.1)[0]);
  EXPECT_EQ(sound.name, "se002");
  EXPECT_EQ(sound.volume, 0.5f);
  const auto& quake = dynamic_cast<const quake_t&>(*definition->anchors[2].at(0.1)[1]);
  EXPECT_EQ(quake.amplitude, 0.5f) << "defaults";
  EXPECT_EQ(quake.seconds, 0.5);
  const auto& push = dynamic_cast<const jump_t&>(*definition->anchors[10].at(0.5)[0]);
  EXPECT_EQ(push.ratio, -0.5f);
  EXPECT_EQ(push.time, 0.3);
  EXPECT_EQ(push.forward_time, 0.1);
  ASSERT_NE(definition->hitmark, nullptr);
  EXPECT_EQ(definition->hitmark->hitmarkinf_t::kind, 2) << "the hit style";
  EXPECT_EQ(definition->hitmark->first_factor, 1.5f);
  EXPECT_EQ(definition->hitmark->sound, "se003");
  EXPECT_EQ(definition->option, 5);
  EXPECT_EQ(definition->length, 1.0);
  // The 1.25 in the list has become NaN, which would upset the order of a set.
  EXPECT_EQ(definition->extra_hits, (std::set<double>{0.3})) << "NaN hits are passed over";
  EXPECT_EQ(find_motion(8), nullptr);
}

TEST_F(MotionTable, AFirstDefinitionOfANumberStays) {
  // Both keys parse to 7, so different texts can name the same motion.
  Load(R"({"7": ["first"], "07": ["second"]})");
  EXPECT_EQ(find_motion(7)->name, "FIRST");
}

TEST_F(MotionTable, RecordsUnderAnAnchorBeyondTheTableOrAKeyThatIsNoNumberArePassedOver) {
  // Anchors run from 0 to 13, so 14 and -1 are refused, as is the key 1.25, which is NaN here. A
  // refused -2 also drops the records after it instead of leaving them to the previous anchor;
  // filing resumes at the next valid one.
  Load(R"({"1": ["a", [-2, 14, 0], [0, "lost"], [-2, -1, 0], [0, "lost"], [-2, 3, 1.25], [0, "lost"],
                 [-2, 3, 0], [0, "kept"]]})");
  const motion_def& definition = *find_motion(1);
  size_t filed = 0;
  for (const auto& anchor : definition.anchors) {
    for (const auto& [key, records] : anchor) filed += records.size();
  }
  EXPECT_EQ(filed, 1u);
  EXPECT_EQ(definition.anchors[3].at(0).size(), 1u);
}

TEST(Anchors, TimeRecordsAgainstTheMotion) {
  // Start 0.2, first hit 0.5, last hit 1.0, end 3.2; key 0.5.
  const double expected[anchor_count] = {0.5, 0.7, 1.0, 1.5, 3.7, 0.25, 0.5, 1.6, 0.35, 0.6, 1.7, 0.75, 1.85, 2.1};
  for (int32_t anchor = 0; anchor < anchor_count; ++anchor) {
    EXPECT_DOUBLE_EQ(anchor_moment(anchor, 0.5, timing), expected[anchor]) << anchor;
  }
  const timing_t without_hits{.launch = 0.2, .end = 3.2};
  // With no hits the first one falls back to the start, so this is the double sum of 0.2 and 0.1,
  // compared exactly.
  EXPECT_EQ(anchor_moment(2, 0.1, without_hits), 0.30000000000000004) << "F is the start";
  EXPECT_EQ(anchor_moment(11, 7, without_hits), 0.2) << "equal ends, whatever the key";
}

TEST_F(MotionTable, TheDefinitionLimitsTheMotionAndAddsHits) {
  Load(R"({"1": ["a", [-6, 1.0, [0.3, 0.1]]]})");
  // Length and extra hits count from the start at 0.2: the end moves from 3.2 to 1.2, 0.1 adds a
  // hit at 0.3, and 0.3 meets the existing hit at 0.5.
  const timing_t adjusted = adjusted_timing(*find_motion(1), timing);
  EXPECT_DOUBLE_EQ(adjusted.end, 1.2);
  // Ratio anchors follow the new end: halfway from 0.2 to 1.2 is 0.7.
  EXPECT_DOUBLE_EQ(anchor_moment(10, 0.5, adjusted), 0.7);
  ASSERT_EQ(adjusted.hits.size(), 3u) << "0.3 after the start is a hit that the motion has already";
  EXPECT_DOUBLE_EQ(adjusted.hits[0], 0.3);
  EXPECT_EQ(adjusted.hits[1], 0.5);
  EXPECT_EQ(adjusted.hits[2], 1.0);
}

TEST_F(MotionTable, TheScheduleOrdersByMomentThenAnchorThenFile) {
  // Sounds b and c fall on the first hit at 0.5, and a has the absolute time 0.5. It is written
  // later but goes first, because its anchor is lower. Sound d has ratio 1 from start to last hit,
  // so it falls on 1.0.
  Load(R"({"1": ["a", [-3, 1], [-2, 2, 0], [0, "b"], [0, "c"], [-2, 0, 0.5], [0, "a"], [-2, 9, 1], [0, "d"]]})");
  const motion_def& definition = *find_motion(1);
  const motion_def::timed_t moments = schedule(definition, timing);
  std::vector<std::string> order;
  for (const auto& [moment, records] : moments) {
    for (const inf_t* record : records) {
      const auto* sound = dynamic_cast<const sound_t*>(record);
      // to_string writes six decimals, so three characters leave a moment such as 0.5; a record
      // that is no sound shows as an exclamation mark.
      order.push_back(std::to_string(moment).substr(0, 3) + (sound ? std::string(sound->name.view()) : "!"));
    }
  }
  EXPECT_EQ(order, (std::vector<std::string>{"0.5a", "0.5b", "0.5c", "0.5!", "1.0d", "1.0!"}))
      << "anchor 0, then 2 at the first hit, then the hit mark at every hit";
}

class TargetSets : public MotionScene {
 protected:
  TargetSets() {
    for (int32_t x = 0; x < 4; ++x) units.push_back(PlaceUnit({x, 0}));
  }

  unit_result_t Result(size_t unit, bool hit, int32_t group = -1) const {
    // A negative group means that no element is shown; it is raised to 0 so that the stored group
    // is never negative.
    return {.unit = units[unit], .hit = hit, .element_shown = group >= 0, .element_group = std::max(group, 0)};
  }

  std::vector<unit_ptr> units;
};

TEST_F(TargetSets, HitListsShareWhereTheyHoldTheSameUnits) {
  const target_set_t everyone_plain({Result(0, true), Result(1, true)}, false);
  // These compare pointers, not contents: equal lists must be one shared object.
  EXPECT_EQ(everyone_plain.hit, everyone_plain.all);
  EXPECT_EQ(everyone_plain.plain_hit, everyone_plain.hit);
  EXPECT_EQ(everyone_plain.by_element, nullptr);

  const target_set_t nobody_hit({Result(0, false)}, false);
  // With nobody hit the list is empty but not null, so it can be read without a check.
  ASSERT_NE(nobody_hit.plain_hit, nullptr);
  EXPECT_TRUE(nobody_hit.plain_hit->empty());

  // One unit is hit plainly, one with group 2, one is missed, and one has group 9, which is folded
  // into group 0.
  const target_set_t mixed({Result(0, true), Result(1, true, 2), Result(2, false), Result(3, true, 9)}, false);
  EXPECT_EQ(mixed.all->size(), 4u);
  EXPECT_EQ(mixed.hit->size(), 3u);
  EXPECT_EQ(mixed.plain_hit->size(), 1u);
  ASSERT_NE(mixed.by_element, nullptr);
  EXPECT_EQ((*mixed.by_element)[2]->size(), 1u);
  EXPECT_EQ((*mixed.by_element)[0]->size(), 1u) << "a group beyond 5 counts as 0";
  // Unlike the plain list, a group without units is null, so it must be tested before use.
  EXPECT_EQ((*mixed.by_element)[1], nullptr);
}

TEST_F(TargetSets, CoverUnitsStandInAndExpiredUnitsFallBackToTheirSecond) {
  unit_result_t covered = Result(0, true);
  covered.covered = true;
  covered.cover = units[3];
  // The unit itself is gone, so the second has to take its place; the default result further down
  // has neither and is dropped.
  unit_result_t expired{.unit = std::weak_ptr<velmo::battle::unit::unit_t>(), .second = units[1], .hit = true};
  const std::vector<unit_result_t> results{covered, expired, unit_result_t{}};
  const target_set_t plain(results, false), with_cover(results, true);
  ASSERT_EQ(plain.all->size(), 2u) << "a result without a live unit is left out";
  EXPECT_EQ((*plain.all)[0].lock(), units[0]);
  EXPECT_EQ((*plain.all)[1].lock(), units[1]);
  // The cover replaces the covered unit only when the set is built with covers; the plain set
  // above keeps the unit itself.
  EXPECT_EQ((*with_cover.all)[0].lock(), units[3]);
}

}  // namespace
