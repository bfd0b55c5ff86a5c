/*
 * Lets the player choose the level at which one unit, or every unit of the camp list, is summoned.
 * Each row's id is its level, with 0 for no setting, so the choice, the texts and the mark all
 * work from the same number. Opening adds the rows without text, and CampMenu_FillFixLevel then
 * writes the texts by id; after a choice for one unit it runs again to move the highlight. The
 * unit is kept in owner_data, where 0 stands for all units and switches nearly every function to
 * its second form.
 */
#include "camp/summon/fix_level.h"

#include <fmt/printf.h>

#include <algorithm>
#include <string>

#include "base/screen/screen.h"
#include "camp/frame/camp_answers.h"
#include "camp/frame/camp_screen.h"
#include "camp/frame/camp_units.h"
#include "camp/queries/menu_queries.h"
#include "device/font/user_icon.h"
#include "menu/tree/menu_tree.h"
#include "menu/tree/text_menu.h"
#include "platform/math/convert.h"
#include "platform/text/sjis.h"

namespace {

/// The row of "設定しない", which clears the setting.
constexpr intptr_t no_setting_id = 0;
// Limits the window's height and place. Since most_rows is less than lowest_row, the start row
// worked out in CampMenu_OpenFixLevel cannot become negative.
constexpr int32_t most_rows = 12;
constexpr int32_t lowest_row = 13;
constexpr int32_t top_row = 5;
/// The most levels that the list offers. A level from a save beyond any that the game reaches gets no rows above it.
constexpr int32_t most_levels = 999;
/// The icon of the current setting, and how far its right edge lies inside the row.
constexpr uint32_t setting_icon = 0x23;
constexpr double setting_icon_inset = 4;

int32_t UnitOf(const CGameMenu& list) { return list.owner_data[camp_slot::mode]; }
bool IsForAll(const CGameMenu& list) { return UnitOf(list) == 0; }

int32_t HighestLevel() {
  // An empty list gives 0, which leaves only the row that clears the setting and the row back.
  int32_t highest = 0;
  for (const int32_t unit : CampUnits_List()) highest = std::max(highest, gamedata::get_level(unit));
  return highest;
}

// A level of 1500 is cut to 999, and a negative one counts as 0 and so adds no level rows.
int32_t ListedLevels(int32_t level) { return std::clamp(level, 0, most_levels); }

const char* Marked(bool current) { return current ? camp_chosen_markup : ""; }

void FillForUnit(CGameMenu& list, int32_t unit) {
  const int32_t base = GameData_GetUnitInfo(unit).base_level, fixed = gamedata::get_fix_level(unit);
  // Without a setting the unit comes at its own level, so the first row shows the price at that
  // level, the same as the topmost level row.
  const gamedata::summon_price_t highest = gamedata::get_summon_cost(unit, base);
  list.SetItemText(no_setting_id, fmt::sprintf(" %s設定しない　　　　 %2d　 %2d"_sjis, Marked(fixed == 0),
                                               highest.miasma, highest.money));
  for (int32_t level = ListedLevels(base); level >= 1; --level) {
    const gamedata::summon_price_t price = gamedata::get_summon_cost(unit, level);
    list.SetItemText(level, fmt::sprintf(" %sＬｖ%2dで召喚する　 %2d　 %2d"_sjis, Marked(level == fixed), level,
                                         price.miasma, price.money));
  }
}

void FillForAll(CGameMenu& list) {
  // No prices and no mark here, because both differ from unit to unit.
  list.SetItemText(no_setting_id, " 設定しない"_sjis);
  // Rows that the list does not hold are passed over.
  for (int32_t level = std::min(GameData_GetLevelCap(), ListedLevels(HighestLevel())); level >= 1; --level) {
    list.SetItemText(level, fmt::sprintf(" Ｌｖ%2dで召喚する"_sjis, level));
  }
}

std::string SetForAll(int32_t level) {
  bool any_below = false;
  for (const int32_t unit : CampUnits_List()) {
    const int32_t base = gamedata::get_level(unit);
    // No unit is set above its own level. A choice of 10 gives a unit of level 8 the setting 8 and
    // one of level 15 the setting 10, and the first makes the message say "as near as possible".
    // Choosing 0 sets 0 everywhere, which clears the settings.
    gamedata::set_fix_level(unit, std::min(base, level));
    any_below = any_below || base < level;
  }
  // Tested first, because at 0 no unit lies below the choice and the next message would speak of
  // level 0.
  if (level == 0) return "全員の召喚レベルを「設定しない」にしました"_sjis;
  if (!any_below) return fmt::sprintf("全員の召喚レベルを「Ｌｖ%d」にしました"_sjis, level);
  return fmt::sprintf("全員の召喚レベルをなるべく「Ｌｖ%d」に近い値にしました"_sjis, level);
}

void OnLevelSelect(CMenuWindow& window, const CMenuWindowItem& row, CGameMenu& list) {
  const int32_t level = static_cast<int32_t>(row.value);
  if (!IsForAll(list)) {
    gamedata::set_fix_level(UnitOf(list), level);
    // The list stays open, so its texts are written again to move the highlight to the new level.
    CampMenu_FillFixLevel();
    PlayCampConfirm();
    return;
  }
  const std::string message = SetForAll(level);
  list.HighlightItem(row);
  PlayCampConfirm();
  OpenTextMenu(&list, -1, CampNoticeRow(window, list_notice_row), message, {}, true);
}

void DrawSettingMark(const CMenuWindow& window, const CGameMenu& list) {
  if (IsForAll(list)) return;
  const int32_t fixed = gamedata::get_fix_level(UnitOf(list));
  for (int32_t index = 0; index < window.ItemCount(); ++index) {
    // A setting of 0 matches the first row, so a unit without a setting has its mark there.
    if (window.GetItem(index).value != fixed) continue;
    const auto row = window.GetItemRect(index);
    // The marked row may have no visible area, and then nothing is drawn this frame.
    if (!row || row->height() <= 0) return;
    // The icon is a square as high as the row and juts out to its left. With a scale of 1, a row
    // starting at 100 and 20 high, it reaches from 84 to 104.
    const int32_t right = row->left + math::truncate(setting_icon_inset * ScreenScale);
    DrawUserIcon({right - row->height(), row->top, right, row->bottom}, setting_icon, camp_colour::normal);
    return;
  }
}

bool OnFixLevelEvent(CMenuWindow& window, const MenuEvent& event, CGameMenu& list) {
  switch (event.code) {
    case MenuCode::CursorMoved:
      list.SetInfoText(IsForAll(list) ? "召喚レベル\n　召喚時のレベルを全員まとめて設定できます。\n"
                                        "　「設定しない」を選ぶと常に最高レベルで召喚されます。"_sjis
                                      : "召喚レベル\n　召喚時のレベルを設定したい妖怪を選んでください。\n"
                                        "　「設定しない」を選ぶと常に最高レベルで召喚されます。"_sjis);
      return false;
    case MenuCode::Confirm:
    case MenuCode::Cancel:
      // Both lambdas capture by reference, so they are valid only while this call runs.
      return AnswerCampList(
          window, event, [&](const CMenuWindowItem& row) { OnLevelSelect(window, row, list); },
          [&] { DestroyGameMenu(&list); });
    case MenuCode::AfterDraw: DrawSettingMark(window, list); return false;
    case MenuCode::Destroy:
      if (IsFirstDestroy(list)) {
        // Once the list closes, the unit selection gets the cursor back in its first column.
        if (CGameMenu* units = FindGameMenu("UnitSelect")) units->SetCurrentColumn(0);
      }
      return false;
    default: return false;
  }
}

}  // namespace

CGameMenu* CampMenu_OpenFixLevel(CGameMenu* parent, int32_t unit_id, int32_t position) {
  CGameMenu* list = CGameMenu::Create(parent);
  list->name = "FixLevel";
  list->owner_data[camp_slot::mode] = unit_id;
  const int32_t levels = ListedLevels(unit_id != 0 ? GameData_GetUnitInfo(unit_id).base_level : HighestLevel());
  // Two rows are added for "no setting" and the way back: 5 levels make 7 rows, while 30 levels
  // are held to 12.
  const int32_t rows = std::min(levels + 2, most_rows);
  const std::string title =
      fmt::sprintf("召喚レベル%s"_sjis, unit_id != 0 ? "　　　　 召喚 維持"_sjis : "（全員まとめて）"_sjis);
  // The list starts beside the selected row unless it would reach too far down. Position 3 with 7
  // rows gives 3 + 5 = 8; position 8 with 7 rows would end at 15, so it starts at 13 - 1 - 7 = 5,
  // which gives 10. Its end thus never passes row 17.
  const int32_t y = (position + rows < lowest_row ? position : lowest_row - 1 - rows) + top_row;
  CMenuWindow* window = list->Build({.title = title, .x = 7, .y = y, .width = 14, .rows = rows}, OnFixLevelEvent);
  // The menu exists already, so it is destroyed here; callers have to expect null.
  if (!window) {
    DestroyGameMenu(list);
    return nullptr;
  }
  window->level = camp_window_level;
  // The rows have ids only. CampMenu_FillFixLevel finds them by these ids and so must run after
  // the last one is added.
  window->AddItem({.value = no_setting_id});
  for (int32_t level = levels; level >= 1; --level) window->AddItem({.value = level});
  window->AddItem(CampBackRow());
  // Starts on the unit's present setting, whose value is also the id of its row; 0 leads to the
  // first row.
  list->MoveCursorToItem(unit_id != 0 ? gamedata::get_fix_level(unit_id) : no_setting_id);
  CampMenu_FillFixLevel();
  list->CreateInfoBox();
  list->SetCurrentColumn(0);
  return list;
}

void CampMenu_FillFixLevel() {
  CGameMenu* list = FindGameMenu("FixLevel");
  if (!list) return;
  if (IsForAll(*list)) {
    FillForAll(*list);
  } else {
    FillForUnit(*list, UnitOf(*list));
  }
}
