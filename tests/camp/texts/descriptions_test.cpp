/*
 * Checks the texts and icon codes that the camp shows for elements, conditions, line breaks and a
 * unit's status. The status text takes its unit from the battle stub, and the other functions need
 * none.
 */
#include "camp/texts/descriptions.h"

#include <gmock/gmock.h>

#include "camp/support/battle_stub.h"
#include "platform/text/sjis.h"

namespace {

/// A battle whose units 1 and 2 are a hurt Mira, walking and flying.
struct HurtMira final : BattleStub {
  std::shared_ptr<gamedata::battle_unit_t> find_unit(int32_t unit_id, const char*) override {
    return unit_id == 1 || unit_id == 2 ? unit_handle(unit_id) : nullptr;
  }
  gamedata::unit_detail_t detail(const gamedata::battle_unit_t& unit) override {
    const int32_t unit_id = id_of(unit);
    gamedata::unit_detail_t detail;
    // The base element differs from the present one, which makes the status show both with an
    // arrow between them.
    detail.info = {.unit_id = unit_id, .race_id = 10, .base_element = 2, .element = 4, .shown_level = 7};
    detail.info.full_name = "Mira";
    detail.info.flags = unit_id == 2 ? gamedata::unit_info_t::flies_flag : 0;
    // These numbers all differ, so two swapped fields would show in the text.
    detail.hp = 35, detail.hp_max = 40, detail.attack = 12, detail.ground_move = 4, detail.water_move = 2;
    detail.jump = 3, detail.sp = 9, detail.sp_max = 16, detail.mind = 11;
    return detail;
  }
  gamedata::unit_info_t info(const gamedata::battle_unit_t& unit) override { return detail(unit).info; }
};

struct Descriptions : testing::Test {};

TEST_F(Descriptions, MarkElementsAndConditions) {
  EXPECT_EQ(GameData_ElementMark(0), "　"_sjis);
  EXPECT_EQ(GameData_ElementMark(6), "　"_sjis);
  EXPECT_EQ(GameData_ElementMark(3), "{0f}");
  // Two of these four conditions give a mark; the others add nothing.
  const gamedata::unit_detail_t::condition_t conditions[] = {{2, 1}, {19, 3}, {9, 1}, {23, 1}};
  EXPECT_EQ(GameData_ConditionMarks(conditions), "{11}{26}");
  EXPECT_EQ(GameData_IconCode(nullptr), "{6f}");
}

TEST_F(Descriptions, IndentTheLinesOfATextAndDropEmptyOnes) {
  // Lines after the first are indented by one full-width space, and the blank line disappears.
  EXPECT_EQ(GameData_FormatLines("one\r\n\r\ntwo\r\nthree"), "one\n　two\n　three"_sjis);
  EXPECT_EQ(GameData_FormatLines("just one"), "just one");
  // The result stops at 4095 bytes.
  EXPECT_EQ(GameData_FormatLines(std::string(5000, 'x')).size(), 4095u);
}

TEST_F(Descriptions, StatusShowsBothElementsAndFlight) {
  HurtMira battle;
  const std::string walker = GameData_StatusText(1);
  EXPECT_THAT(walker, testing::StartsWith("Ｌｖ 7　Mira             {0b}→{0e}"_sjis));
  EXPECT_THAT(walker, testing::HasSubstr("体力： 35/ 40　　　攻撃力： 12　　　陸：4　水：2　跳：3\n　"_sjis));
  EXPECT_THAT(walker, testing::EndsWith("霊力：  9/ 16　　　精神力： 11　　　能力："_sjis));
  // For a flying unit the word for flight stands in place of the jump of 3.
  EXPECT_THAT(GameData_StatusText(2), testing::HasSubstr("跳：飛行"_sjis));
  EXPECT_EQ(GameData_StatusText(0), "");
}

}  // namespace
