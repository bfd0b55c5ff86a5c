/*
 * Checks how the unit list of a command becomes a filter, and how the matching functions apply it.
 * `Parse` reads the side rule at index 3 and the list at index 4; numbers go to the unit ids or
 * the battle ids, strings to the names. Special ids are replaced from the event's unit while
 * parsing, so the finished filter needs no context. The matchers then compare it with a
 * `unit_ref_t`, each regarding different parts of it.
 */
#include "battle/stage/unit_filter.h"

#include <gtest/gtest.h>

#include "battle/stage/stage_command.h"
#include "formats/packed_writer.h"
#include "vlib/packed/document.h"

namespace velmo::battle {
namespace {

using unit_filter_t = system_t::unit_filter_t;
using unit_ref_t = system_t::unit_ref_t;

// The document ends with this function, so the returned filter must not refer to its bytes.
unit_filter_t Parse(std::string_view json, const unit_ref_t& context = {}) {
  const deserialize_acp::document_t document(formats::pack_json(json));
  return parse_unit_filter(stage_command_t(document.root()), 3, context);
}

// The special ids are written in decimal: 0x16000001 is 369098753, 0x16000002 369098754, 0x16000003 369098755.
TEST(UnitFilter, ResolvesTheEventsUnitWhenRead) {
  const unit_ref_t unit{.battle_id = 0x10000007, .unit_id = 7, .side = 2, .name = "Mole"};
  // Without an event's unit the special id has nothing to stand for and adds nothing.
  EXPECT_TRUE(Parse("[1, 5, [], 0, [369098753]]").empty());
  const unit_filter_t resolved = Parse("[1, 5, [], 1, [369098753, 369098754, 369098755, 0, 369098756]]", unit);
  EXPECT_EQ(resolved.battle_ids, std::vector<uint32_t>{0x10000007});
  EXPECT_EQ(resolved.unit_ids, std::vector<int32_t>{7});
  // The rule 1 given in the command is joined with the event's side 2. The entries 0 and 369098756
  // leave no trace in the filter.
  EXPECT_EQ(resolved.side_rule, 3);  // 1 | 2.
  EXPECT_TRUE(resolved.names.empty());
}

TEST(UnitFilter, SortsAndDropsDuplicates) {
  // 268435457 is 0x10000001 and so counts as a battle id, while 9 and 3 are unit ids. The second 9
  // and the second "b" are dropped.
  const unit_filter_t filter = Parse(R"([1, 5, [], 0, [9, "b", 268435457, 3, "", "a", 9, "b", 33554433]])");
  EXPECT_EQ(filter.unit_ids, (std::vector<int32_t>{3, 9}));
  EXPECT_EQ(filter.battle_ids, std::vector<uint32_t>{0x10000001});
  EXPECT_EQ(filter.names, (std::vector<basic_string_t>{"a", "b"}));  // 0x2000001 is neither kind of id.
}

TEST(UnitFilter, NamesSortByTheirBytes) {
  const basic_string_t kana = "\xB1";       // A one-byte kana.
  const basic_string_t kanji = "\x88\x9F";  // A two-byte character with a lower first byte.
  unit_filter_t one, other;
  one.names = {kana, kanji, kana};
  // Names assigned by hand have to be sorted here. 0x88 is below 0xB1, so the kanji comes first
  // although it is longer.
  one.normalise();
  EXPECT_EQ(one.names, (std::vector<basic_string_t>{kanji, kana}));
  one.names = {kana};
  other.names = {kanji};
  EXPECT_LT(other, one);
  EXPECT_TRUE(event_match(one, unit_ref_t{.name = kana}));
}

TEST(UnitFilter, MatchesByItsRule) {
  const unit_filter_t by_side = Parse("[1, 5, [], 2, []]");
  // 268435464 is 0x10000008, the battle id of `eight`.
  const unit_filter_t by_ids = Parse(R"([1, 5, [], 0, [7, 268435464, "Mole"]])");
  const unit_ref_t seven{.battle_id = 0x10010001, .unit_id = 7, .side = 1};
  const unit_ref_t eight{.battle_id = 0x10000008, .unit_id = 8, .side = 1};
  const unit_ref_t mole{.battle_id = 0x10010002, .unit_id = 9, .side = 2, .name = "Mole"};
  // The rows only refer to the filters and units above, which therefore have to outlive the table.
  const struct {
    const unit_filter_t& filter;
    const unit_ref_t& unit;
    bool anonymous, territory, event;
  } cases[] = {
      {by_side, seven, false, false, false}, {by_side, mole, false, true, false},  // Events ignore the side.
      {by_ids, seven, false, true, true},    {by_ids, seven, true, false, true},   // Anonymous: not by unit id.
      {by_ids, eight, true, true, true},     {by_ids, mole, false, true, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(territory_match(c.filter, c.unit, c.anonymous), c.territory) << c.unit.unit_id;
    EXPECT_EQ(event_match(c.filter, c.unit), c.event) << c.unit.unit_id;
  }
  // Neither 9 nor 0x10010002 is in the filter, and the function is not given a name to compare.
  EXPECT_FALSE(defeat_match(by_ids, 9, 0x10010002));  // Not by name.
  EXPECT_TRUE(defeat_match(by_ids, 9, 0x10000008));
}

}  // namespace
}  // namespace velmo::battle
