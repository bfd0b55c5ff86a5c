/*
 * Turns ids and unit data into the texts that the camp menus show: names, icon and element marks,
 * and descriptions of several lines. Marks are codes in braces placed within the text. The
 * descriptions share one shape, a head line and then a body that DescriptionBody looks up and
 * GameData_FormatLines breaks into lines, each led by a full-width space. Nothing is kept between
 * calls, so each text reflects the data at the time of the call.
 */
#include "camp/texts/descriptions.h"

#include <fmt/printf.h>

#include <array>

#include "camp/data/camp_data.h"
#include "gamedata/text/text_table.h"
#include "platform/text/sjis.h"
#include "platform/text/split.h"
#include "script/variables/variables.h"

namespace {

constexpr size_t max_formatted_text = 4095;
constexpr int32_t human_kind = 30;
constexpr int32_t human_label = 12;

/// By element 1 to 5.
constexpr std::array<const char*, 5> element_marks = {"{0c}", "{0b}", "{0f}", "{0e}", "{0d}"};

/// By condition number 1 to 22; 19 has none.
constexpr std::array<const char*, 22> condition_marks = {"{10}", "{11}", "{12}", "{13}", "{14}", "{15}", "{16}", "{17}",
                                                         "{26}", "{18}", "{19}", "{1a}", "{1b}", "{27}", "{1c}", "{22}",
                                                         "{1d}", "{1e}", "",     "{1f}", "{28}", "{29}"};

/// The long description of an id, or else its short one, as lines.
std::string DescriptionBody(int32_t id) {
  std::string_view text = velmo::get_text_list_item(id, velmo::text_item::long_description);
  // The short text stands in when the long one is empty; if both are, the body is empty and only
  // the head line shows.
  if (text.empty()) text = velmo::get_text_list_item(id, velmo::text_item::short_description);
  return GameData_FormatLines(text);
}

std::string LevelText(const gamedata::unit_info_t& info) { return fmt::sprintf("Ｌｖ%2d"_sjis, info.shown_level); }

std::string FirstStatusLine(const gamedata::unit_info_t& info) {
  const std::string cocoon = GameData_CocoonMark(info.unit_id), kind = GameData_UnitKindName(info.unit_id);
  // The second form appears only while the element differs from the base one. Both end with a line
  // break and the indent, so the caller can append the next line directly.
  if (info.base_element == info.element) {
    return fmt::sprintf("%s　%s%-16s %s%s\n　"_sjis, LevelText(info), cocoon, info.full_name,
                        GameData_ElementMark(info.base_element), kind);
  }
  return fmt::sprintf("%s　%s%-16s %s→%s%s\n　"_sjis, LevelText(info), cocoon, info.full_name,
                      GameData_ElementMark(info.base_element), GameData_ElementMark(info.element), kind);
}

}  // namespace

std::string GameData_Name(int32_t id) { return std::string(velmo::get_bt_text(id).view()); }

std::string GameData_IconCode(const velmo::bt_item_t* record) {
  // The icon number becomes two hexadecimal digits in braces, so icon 10 gives "{0a}". A null
  // record is allowed and gives the icon for a missing item.
  return fmt::sprintf("{%02x}", record ? record->icon : camp_missing_item_icon);
}

std::string GameData_ElementMark(int32_t element) {
  // Elements count from 1 and the array from 0. Any number outside 1 to 5 gives a full-width
  // blank, so something still stands in the mark's place.
  if (element < 1 || element > static_cast<int32_t>(element_marks.size())) return "　"_sjis;
  return element_marks[element - 1];
}

std::string GameData_ConditionMarks(std::span<const gamedata::unit_detail_t::condition_t> conditions) {
  std::string marks;
  for (const auto& condition : conditions) {
    // Numbers outside the table are passed over, and 19 adds an empty string. Conditions 1 and 9
    // give "{10}{26}", in the order in which they are passed.
    if (condition.number >= 1 && condition.number <= static_cast<int32_t>(condition_marks.size())) {
      marks += condition_marks[condition.number - 1];
    }
  }
  return marks;
}

// Zero counts as a cocoon too; only a negative value means that there is none.
std::string GameData_CocoonMark(int32_t unit_id) { return GameData_GetUnitInfo(unit_id).cocoon >= 0 ? "{21}" : ""; }

std::string GameData_KindName(int32_t kind) {
  // The script variable replaces the label of this one kind, and is not read for others.
  if (kind == human_kind && GetVar("TamselHuman") != 0) {
    return std::string(velmo::get_text(velmo::text_group::labels, human_label).view());
  }
  const std::string_view label = velmo::get_text_list_item(kind, velmo::text_item::kind_label);
  // A kind without a label of its own goes by its plain name.
  return label.empty() ? GameData_Name(kind) : std::string(label);
}

std::string GameData_UnitKindName(int32_t unit_id) { return GameData_KindName(GameData_GetUnitInfo(unit_id).race_id); }

std::string GameData_ItemDescription(int32_t item_id) {
  const velmo::bt_item_t* record = GameData_FindItem(item_id);
  std::string text;
  // Only a skill has a range, an area and a cost to show; its cost is asked for unit 0, as no unit
  // is known here. Other items, and ids without a record, get just an icon and a name.
  if (record && record->kind == velmo::item_kind_t::skill) {
    const gamedata::skill_range_t range = gamedata::get_skill_range(item_id);
    text = fmt::sprintf("%s%-41s 射程%d 範囲%d 消費%2d"_sjis, GameData_IconCode(record), GameData_Name(item_id),
                        range.max_range, range.area, GameData_GetItemCost(item_id, 0));
  } else {
    text = GameData_IconCode(record) + GameData_Name(item_id);
  }
  return text + "\n　"_sjis + DescriptionBody(item_id);
}

std::string GameData_SkillDescription(int32_t skill_id, int32_t element) {
  const std::string head =
      fmt::sprintf("%s%-42s%18s", GameData_ElementMark(gamedata::get_skill_element(skill_id, element)),
                   GameData_Name(skill_id), gamedata::get_skill_power_text(skill_id));
  return head + "\n　"_sjis + DescriptionBody(skill_id);
}

std::string GameData_UnitSkillDescription(int32_t skill_id, int32_t unit_id) {
  // Passes the unit's present element, not its base one, so the mark follows a change of element.
  return GameData_SkillDescription(skill_id, GameData_GetUnitInfo(unit_id).element);
}

std::string GameData_AbilityDescription(int32_t ability_id) {
  return GameData_Name(ability_id) + "\n　"_sjis + DescriptionBody(ability_id);
}

std::string GameData_StatusText(int32_t unit_id) {
  // Unit 0 gives an empty text and not a line of zeros.
  if (unit_id == 0) return {};
  const gamedata::unit_detail_t detail = GameData_GetUnitDetail(unit_id);
  const bool flies = detail.info.flags & gamedata::unit_info_t::flies_flag;
  // Jump is prepared as text because a flying unit shows a word where others show a number.
  const std::string jump = flies ? "飛行"_sjis : fmt::sprintf("%d", detail.jump);
  return FirstStatusLine(detail.info) +
         fmt::sprintf("体力：%3d/%3d　　　攻撃力：%3d　　　陸：%d　水：%d　跳：%s\n　"_sjis, detail.hp, detail.hp_max,
                      detail.attack, detail.ground_move, detail.water_move, jump) +
         fmt::sprintf("霊力：%3d/%3d　　　精神力：%3d　　　能力：%s"_sjis, detail.sp, detail.sp_max, detail.mind,
                      detail.ability ? GameData_Name(detail.ability) : std::string());
}

std::string GameData_FormatLines(std::string_view text) {
  // The pieces of the split are views into this copy, so it has to live until the loop is done.
  // Text beyond 4095 is cut off before the split.
  const std::string copy(sjis::truncate(text, max_formatted_text));
  std::string joined;
  // Empty pieces are dropped, so a carriage return with a line feed makes one break and blank
  // lines vanish: "a\r\n\r\nb" becomes two lines, a and b.
  for (std::string_view line : sjis::split(copy, "\r\n", sjis::EmptyPieces::Drop)) {
    // The break goes before each line but the first, so the result neither begins nor ends with
    // one, and callers put their own in front.
    if (!joined.empty()) joined += "\n　"_sjis;
    joined += line;
  }
  return joined;
}

int32_t GameData_GetItemOrder(int32_t item_id) {
  const velmo::bt_item_t* record = velmo::find_item_info(item_id);
  // An unknown item gives 0, which cannot be told from an item whose file_index is 0.
  return record ? record->file_index : 0;
}
