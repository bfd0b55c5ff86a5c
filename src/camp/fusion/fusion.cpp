/*
 * Runs the fusion screens that follow the choice of two units. CampMenu_OpenSkillSelect lists the
 * skills the main unit lacks, its choice opens CampMenu_OpenFusionConfirm, and a yes there ends in
 * BecomeCocoon, which shows the cocoon message and sets the unit selection back to picking a main
 * unit. The unit ids travel from screen to screen in the menus' owner_data slots. "ResultMix"
 * stands apart: it is found by its name and rewritten through CampMenu_ShowResultMix.
 */
#include "camp/fusion/fusion.h"

#include <fmt/printf.h>

#include <algorithm>
#include <string>
#include <vector>

#include "camp/frame/camp_answers.h"
#include "camp/frame/camp_screen.h"
#include "camp/frame/camp_units.h"
#include "camp/queries/menu_queries.h"
#include "camp/texts/descriptions.h"
#include "camp/units/unit_select.h"
#include "menu/tree/menu_tree.h"
#include "menu/tree/text_menu.h"
#include "platform/text/sjis.h"

// "SkillSelect" keeps the main unit in `mode` and the sub unit in `first`; the confirmation also keeps the skill in
// `second`.

namespace {

/// The fused unit is shown under the name of this kind.
constexpr int32_t fused_kind = 0;
constexpr int32_t lowest_skill_row = 16;
constexpr int32_t no_skill_rows = 3;

/// Kind and base level, as "ResultMix" and the confirmation show them.
std::string KindLevel(const gamedata::unit_info_t& info) {
  return fmt::sprintf("%sLv%d", GameData_KindName(info.race_id), info.base_level);
}

/// `format` takes the element mark and the kind with its level.
std::string PairRow(int32_t unit_id, const std::string& format) {
  // Id 0 is nobody, so placeholders are used and no unit is looked up. The width in the callers'
  // formats counts bytes: %-16s holds eight two-byte characters before the rest of the row shifts.
  if (unit_id == 0) return fmt::sprintf(format, "？"_sjis, "？？？？"_sjis);
  const gamedata::unit_info_t info = GameData_GetUnitInfo(unit_id);
  return fmt::sprintf(format, GameData_ElementMark(info.element), KindLevel(info));
}

int32_t FusedLevelOf(int32_t main_id, int32_t sub_id) {
  return CampMenu_FusedLevel(GameData_GetUnitInfo(main_id).base_level, GameData_GetUnitInfo(sub_id).base_level);
}

// Skills the main unit already has are left out, and the rest keep the sub unit's order. With 3
// and 5 known to the main and 5 and 8 to the sub, only 8 remains.
std::vector<int32_t> InheritableSkills(int32_t main_id, int32_t sub_id) {
  const std::vector<int32_t> known = GameData_GetUsableSkills(main_id);
  std::vector<int32_t> candidates;
  for (const int32_t skill : GameData_GetUsableSkills(sub_id)) {
    if (std::ranges::find(known, skill) == known.end()) candidates.push_back(skill);
  }
  return candidates;
}

std::string SkillMark(int32_t skill_id) { return GameData_ElementMark(gamedata::get_skill_element(skill_id, 0)); }

std::string FullName(int32_t unit_id) { return GameData_GetUnitInfo(unit_id).full_name; }

// The skill selection -------------------------------------------------------------------------------------------------

bool SkillSelectGoBack(CGameMenu& skills) {
  if (CGameMenu* units = FindGameMenu("UnitSelect")) {
    // The slot is cleared before the list is filled again. The cursor event is then repeated, so
    // that whatever follows the cursor matches the refilled rows, and the list takes the focus
    // before this screen goes.
    units->owner_data[camp_slot::second] = 0;
    CampMenu_FillUnitList(false);
    if (CMenuWindow* list = units->ColumnWindow(0)) {
      ResendCursorMoved(*list);
      list->Activate();
    }
  }
  DestroyGameMenu(&skills);
  return true;
}

bool OnSkillEvent(CMenuWindow& window, const MenuEvent& event, CGameMenu& skills) {
  // A cancel does not close the screen directly: it comes back into this callback as camp_go_back
  // and leaves through SkillSelectGoBack.
  if (event.code == camp_go_back) return SkillSelectGoBack(skills);
  switch (event.code) {
    case MenuCode::Confirm:
    case MenuCode::Cancel:
      return AnswerCampList(
          window, event,
          [&](const CMenuWindowItem& row) {
            PlayCampConfirm();
            skills.HighlightItem(row);
            // The value 0 of the -ＯＫ- row, present when nothing can be inherited, goes on as the
            // skill id and means no skill to the confirmation.
            CampMenu_OpenFusionConfirm(&skills, skills.owner_data[camp_slot::mode], skills.owner_data[camp_slot::first],
                                       static_cast<int32_t>(row.value));
          },
          [&] { window.CallCallback(camp_go_back); });
    case MenuCode::CursorMoved:
      // Rows without a skill clear the text, so the last skill's description does not linger.
      if (const CMenuWindowItem* row = window.FindItem(window.current); row && row->value > 0) {
        skills.SetInfoText(GameData_SkillDescription(static_cast<int32_t>(row->value), 0));
      } else {
        skills.SetInfoText({});
      }
      return false;
    default: return false;
  }
}

// The confirmation ----------------------------------------------------------------------------------------------------

std::string AbilityRow(const std::string& format, int32_t ability) {
  // The ability is shown in grey and its chance of being inherited is given as none, whatever the
  // pair.
  return fmt::sprintf(format, "[a0a0a0]", GameData_Name(ability), "なし"_sjis);
}

void AddSummary(CMenuWindow& window, int32_t main_id, int32_t sub_id, int32_t skill_id) {
  const gamedata::unit_detail_t main = GameData_GetUnitDetail(main_id), sub = GameData_GetUnitDetail(sub_id);
  const auto notice = [&](std::string text) {
    window.AddItem({.flags = camp_row::notice, .text = std::move(text), .value = 0});
  };
  notice(fmt::sprintf("対象　　：%s%s"_sjis, GameData_CocoonMark(main_id), main.info.full_name));
  notice(skill_id != 0 ? fmt::sprintf("継承技　：%s%s"_sjis, SkillMark(skill_id), GameData_Name(skill_id))
                       : "継承技　：　[a0a0a0]なし"_sjis);
  // One ability row, or two when the units' abilities differ, so the summary has four or five
  // rows. CampMenu_OpenFusionConfirm sizes its window by the same comparison, and the two must
  // change together.
  notice(AbilityRow("継承能力：　%s%s（継承する可能性%s）"_sjis, main.ability));
  if (sub.ability != main.ability) notice(AbilityRow("　　　　：　%s%s（継承する可能性%s）"_sjis, sub.ability));
  notice(fmt::sprintf("合成後　：%s%sLv%d → %s%sLv%d"_sjis, GameData_ElementMark(main.info.element),
                      GameData_KindName(main.info.race_id), main.info.base_level, "　"_sjis,
                      GameData_KindName(fused_kind), FusedLevelOf(main_id, sub_id)));
}

void BecomeCocoon(CGameMenu& confirmation) {
  // Both ids are copied first, since the confirmation is not to be read once its parent is
  // destroyed.
  const int32_t main_id = confirmation.owner_data[camp_slot::mode];
  const int32_t sub_id = confirmation.owner_data[camp_slot::first];
  if (confirmation.parent) DestroyGameMenu(confirmation.parent);
  CGameMenu* units = FindGameMenu("UnitSelect");
  OpenTextMenu(units, -1, -1,
               fmt::sprintf("　『%s%s』は『%s%s』の力を受けて繭になった……　　"_sjis, GameData_CocoonMark(main_id),
                            FullName(main_id), GameData_CocoonMark(sub_id), FullName(sub_id)));
  if (!units) return;
  // The unit selection starts over in main unit mode with both slots cleared, so the finished pair
  // does not carry into the next fusion.
  units->owner_data[camp_slot::mode] = unit_mode::fusion_main;
  units->owner_data[camp_slot::first] = units->owner_data[camp_slot::second] = 0;
  CampMenu_FillUnitList(false);
  if (CMenuWindow* list = units->ColumnWindow(0)) ResendCursorMoved(*list);
}

bool OnConfirmEvent(CMenuWindow& window, const MenuEvent& event, CGameMenu& confirmation) {
  switch (event.code) {
    case MenuCode::CursorMoved:
      confirmation.SetInfoText(
          "　合成するとしばらくの間『繭』状態となります。\n　その間は召喚できなくなるので注意してください。\n"
          "　何回かバトルに勝利すれば、繭から出てきます。"_sjis);
      return false;
    case MenuCode::Confirm:
    case MenuCode::Cancel: return AnswerCampQuestion(window, event, confirmation, [&] { BecomeCocoon(confirmation); });
    default: return false;
  }
}

}  // namespace

int32_t CampMenu_FusedLevel(int32_t main_level, int32_t sub_level) {
  // The sum is taken in 64 bits, as two large 32-bit levels could overflow. The fraction is
  // dropped: levels 7 and 10 give 17 / 2 = 8.
  return static_cast<int32_t>((int64_t{main_level} + sub_level) / 2);
}

void CampMenu_OpenResultMix() {
  // CampMenu_ShowResultMix finds the screen by its name, so an older one goes before the new one
  // takes that name.
  if (CGameMenu* open = FindGameMenu("ResultMix")) DestroyGameMenu(open);
  CGameMenu* mix = CGameMenu::Create();
  mix->name = "ResultMix";
  if (!mix->Build({.title = std::string(), .x = 15, .y = 2, .width = 11, .rows = 1, .columns = 3, .offset_y = -0.6f})) {
    return;
  }
  SetCampLevel(*mix, camp_list_level);
  const char* const titles[] = {"メイン妖怪", "サブ妖怪", "合成後の妖怪"};
  for (int32_t column = 0; column < mix->ColumnCount(); ++column) {
    mix->SetWindowItemText(sjis::from_utf8(titles[column]), column);
    // The row's value is its column number, by which CampMenu_ShowResultMix addresses the three
    // texts. The rows have to exist before the call below fills them.
    if (CMenuWindow* window = mix->ColumnWindow(column)) window->AddItem({.flags = camp_row::notice, .value = column});
  }
  CampMenu_ShowResultMix(0, 0);
}

void CampMenu_ShowResultMix(int32_t main_id, int32_t sub_id) {
  CGameMenu* mix = FindGameMenu("ResultMix");
  if (!mix) return;
  mix->SetItemText(0, PairRow(main_id, "%s%-16s × "_sjis));
  mix->SetItemText(1, PairRow(sub_id, "%s%-16s ＝ "_sjis));
  const std::string fused = fmt::sprintf("%sLv%d", GameData_KindName(fused_kind), FusedLevelOf(main_id, sub_id));
  // Without a sub unit there is no result to show, so question marks take the place of the kind
  // and level.
  mix->SetItemText(2, sub_id != 0 ? "　"_sjis + fused : "？？？？？"_sjis);
}

CGameMenu* CampMenu_OpenSkillSelect(CGameMenu* parent, int32_t row, int32_t main_id, int32_t sub_id) {
  const std::vector<int32_t> candidates = InheritableSkills(main_id, sub_id);
  const int32_t rows = candidates.empty() ? no_skill_rows : static_cast<int32_t>(candidates.size()) + 1;
  CGameMenu* skills = CGameMenu::Create(parent);
  skills->name = "SkillSelect";
  skills->owner_data[camp_slot::mode] = main_id;
  skills->owner_data[camp_slot::first] = sub_id;
  // A negative row is passed on as it is. Otherwise the list moves up when it would end too low:
  // five skills need 6 rows with the back row, so a request for row 12 becomes min(12, 16 - 6) =
  // 10.
  CMenuWindow* window = skills->Build({.title = "どの技を継承しますか？"_sjis,
                                       .x = 8,
                                       .y = row < 0 ? row : std::min(row, lowest_skill_row - rows),
                                       .width = 12,
                                       .rows = rows},
                                      OnSkillEvent);
  if (!window) {
    DestroyGameMenu(skills);
    return nullptr;
  }
  window->level = camp_window_level;
  for (const int32_t skill : candidates) {
    window->AddItem({.text = fmt::sprintf("%s%-16s", SkillMark(skill), GameData_Name(skill)), .value = skill});
  }
  if (candidates.empty()) {
    window->AddItem(
        {.flags = camp_row::notice, .text = "継承できる技がありません"_sjis, .color = camp_colour::grey, .value = 0});
    window->AddItem(CampCommandRow("-ＯＫ-"_sjis, 0));
    // Row 0 is the notice, so the cursor starts on -ＯＫ-.
    window->MoveCursorTo(1);
  }
  window->AddItem(CampBackRow());
  skills->CreateInfoBox();
  skills->SetCurrentColumn(0);
  return skills;
}

CGameMenu* CampMenu_OpenFusionConfirm(CGameMenu* parent, int32_t main_id, int32_t sub_id, int32_t skill_id) {
  // The height is the summary plus -ＯＫ- and the back row: 5 + 2 = 7 when the abilities differ, 4 +
  // 2 = 6 when they match.
  const bool abilities_differ = GameData_GetUnitDetail(main_id).ability != GameData_GetUnitDetail(sub_id).ability;
  CGameMenu* confirmation = CGameMenu::Create(parent);
  confirmation->owner_data[camp_slot::mode] = main_id;
  confirmation->owner_data[camp_slot::first] = sub_id;
  confirmation->owner_data[camp_slot::second] = skill_id;
  CMenuWindow* window = confirmation->Build(
      {.title = "+本当に合成をしてもよろしいですか？"_sjis, .x = 14, .width = 25, .rows = abilities_differ ? 7 : 6},
      OnConfirmEvent);
  if (!window) {
    DestroyGameMenu(confirmation);
    return nullptr;
  }
  window->level = camp_confirm_level;
  AddSummary(*window, main_id, sub_id, skill_id);
  window->AddItem(CampCommandRow("-ＯＫ-"_sjis, 0));
  window->AddItem(CampBackRow());
  // The first row past the summary.
  window->MoveCursorTo(3);
  confirmation->CreateInfoBox();
  confirmation->SetCurrentColumn(0);
  return confirmation;
}

bool CampMenu_CocoonFinal() {
  CampUnits_Fill(gamedata::unit_filter::players_side);
  return false;
}
