/*
 * Moves items between the store and what one unit carries. CampMenu_OpenPrepare offers carrying or
 * putting away, the choice opens the list "EquipCarry" of that type, and MoveItem carries out a
 * selection or names the reason against it. After a move CampMenu_FillEquipCarry brings the open
 * list up to date and the status view is filled again. The two types differ there: carrying keeps
 * its rows and rewrites their text, putting away builds its rows anew.
 */
#include "camp/prepare/prepare.h"

#include <fmt/printf.h>

#include <algorithm>
#include <ranges>
#include <string>
#include <vector>

#include "camp/data/camp_data.h"
#include "camp/frame/camp_answers.h"
#include "camp/frame/camp_screen.h"
#include "camp/queries/menu_queries.h"
#include "camp/status/status_view.h"
#include "camp/texts/descriptions.h"
#include "gamedata/player/item_count.h"
#include "menu/tree/menu_tree.h"
#include "platform/text/sjis.h"

// The commands keep the unit selection's mode in `mode` and the unit in `first`; "EquipCarry" keeps its type in `mode`
// and the unit in `first`.

namespace {

/// The commands lie this many rows below the unit's row, and no lower than these rows with three rows or with two.
constexpr int32_t commands_below_unit = 7;
constexpr int32_t lowest_row_of_three = 13;
constexpr int32_t lowest_row_of_two = 14;
constexpr int32_t item_list_rows = 11;

int32_t UnitOf(const CGameMenu& screen) { return screen.owner_data[camp_slot::first]; }
bool IsCarrying(const CGameMenu& list) { return list.owner_data[camp_slot::mode] == equip_list::carry; }

std::string Icon(int32_t item_id) { return GameData_IconCode(GameData_FindItem(item_id)); }

void AddEmptyNotice(CMenuWindow& window, const std::string& text) {
  window.AddItem({.flags = camp_row::notice, .text = text, .color = camp_colour::grey, .value = camp_filler_id});
  window.AddItem(CampBackRow());
  // The cursor passes over the notice and rests on the back row.
  window.MoveCursorTo(window.ItemCount() - 1);
}

// The item list ------------------------------------------------------------------------------------------------------

std::string CarryLine(int32_t unit_id, int32_t item_id) {
  // The numbers are the count in the store, the count outside it and this unit's share. With 10 in
  // total, 7 stored and 2 on this unit, the row shows 7, 10 - 7 = 3 and 2. An empty store turns
  // the row grey.
  const gamedata::item_stock_t counts = gamedata::get_item_stock(item_id);
  return fmt::sprintf("%s%s%-16s %3d /%3d /%s%3d", counts.stock < 1 ? "[a0a0a0]" : "", Icon(item_id),
                      GameData_Name(item_id), counts.stock, counts.total - counts.stock, camp_chosen_markup,
                      GameData_CountCarriedOf(unit_id, item_id));
}

void RefreshCarryRows(CGameMenu& list, CMenuWindow& window) {
  const int32_t unit = UnitOf(list);
  const std::string count =
      fmt::sprintf("持っていく %d/%d"_sjis, gamedata::count_carried(unit), gamedata::get_carry_limit());
  list.SetWindowItemText(fmt::sprintf(" %-18s保管/全体/自分"_sjis, count), 0);
  // A row stays when its stock runs out: it turns grey and MoveItem refuses it. That is why the
  // texts can be rewritten in place without moving the cursor. Rows without an item id, such as
  // the back row, are skipped.
  for (const auto& row : window.Items()) {
    if (row->value > 0) row->SetText(CarryLine(unit, static_cast<int32_t>(row->value)));
  }
}

void RebuildPutAwayRows(CGameMenu& list, CMenuWindow& window) {
  const int32_t unit = UnitOf(list);
  list.SetWindowItemText(fmt::sprintf(" しまう %d/%d"_sjis, gamedata::count_carried(unit), gamedata::get_carry_limit()),
                         0);
  // An item the unit no longer carries loses its row, so the list is rebuilt from the start.
  // ClampCampCursor follows at the end because the list may have become shorter than the cursor's
  // position.
  window.ClearItems();
  for (const int32_t item : GameData_GetCarriedItems(unit)) {
    if (!GameData_FindItem(item) || !IsEquipmentOrSupplies(item)) continue;
    // No room left in the store: with a maximum of 10 and 10 stored, 10 - 10 is below 1. This
    // colours the row and no more; whether the move succeeds is settled in MoveItem.
    const bool bag_full = velmo::max_item_count(item) - gamedata::get_item_stock(item).stock < 1;
    window.AddItem({.text = fmt::sprintf("%s%s%-16s", bag_full ? "[a0a0a0]" : "", Icon(item), GameData_Name(item)),
                    .value = item});
  }
  if (window.ItemCount() == 0) {
    AddEmptyNotice(window, "何も持っていません"_sjis);
    return;
  }
  window.AddItem(CampBackRow());
  ClampCampCursor(window);
}

std::vector<int32_t> StoredItems() {
  std::vector<int32_t> items;
  for (const gamedata::item_stock_t& stock : GameData_GetItemList()) {
    if (IsEquipmentOrSupplies(stock.item_id)) items.push_back(stock.item_id);
  }
  std::ranges::stable_sort(items, {}, GameData_GetItemOrder);
  return items;
}

/// The move itself, or the refusal.
const std::string* MoveItem(const CGameMenu& list, int32_t item_id) {
  // Null means that the item was moved, anything else is the text of the refusal. When carrying,
  // an empty store is tested first, so that a failing carry_item can be reported as the unit's
  // limit.
  const int32_t unit = UnitOf(list);
  if (!IsCarrying(list)) {
    return gamedata::return_item(unit, item_id) ? nullptr : &"保管袋がいっぱいでこれ以上しまえません"_sjis;
  }
  if (gamedata::get_item_stock(item_id).stock < 1) return &"保管袋にひとつもありません"_sjis;
  return gamedata::carry_item(unit, item_id) ? nullptr : &"これ以上持っていけません"_sjis;
}

void OnItemSelect(CMenuWindow& window, const CMenuWindowItem& row, CGameMenu& list) {
  if (const std::string* refusal = MoveItem(list, static_cast<int32_t>(row.value))) {
    list.HighlightItem(row);
    RefuseCampChoice(list, window, list_notice_row, *refusal);
    return;
  }
  // `row` is not to be used after this call: in the put-away list the rows are cleared and built
  // again.
  CampMenu_FillEquipCarry();
  CampMenu_FillStatus(UnitOf(list));
  CampMenu_FillPage(0, UnitOf(list));
  PlayCampConfirm();
}

bool OnItemEvent(CMenuWindow& window, const MenuEvent& event, CGameMenu& list) {
  switch (event.code) {
    case MenuCode::Confirm:
    case MenuCode::Cancel:
      return AnswerCampList(
          window, event, [&](const CMenuWindowItem& row) { OnItemSelect(window, row, list); },
          [&] { CloseToParent(list); });
    case MenuCode::CursorMoved:
      if (const CMenuWindowItem* row = window.FindItem(window.current); row && row->value > 0) {
        list.SetInfoText(GameData_ItemDescription(static_cast<int32_t>(row->value)));
      } else {
        list.SetInfoText({});
      }
      return false;
    default: return false;
  }
}

// The commands -------------------------------------------------------------------------------------------------------

std::string CommandHelp(intptr_t id) {
  if (id == equip_list::carry) return "持っていく\n　保管袋にある道具を持ち出します。"_sjis;
  if (id == equip_list::put_away) return "しまう\n　持ち出した道具を保管袋にしまいます。"_sjis;
  return {};
}

void OnCommandSelect(const CMenuWindowItem& row, CGameMenu& commands) {
  // Tested again at the choice, although the two commands are offered only when the unit was
  // present on opening.
  if (!gamedata::has_unit(UnitOf(commands))) {
    PlayCampRefusal();
    return;
  }
  CampMenu_OpenEquipCarry(&commands, static_cast<int32_t>(row.value), UnitOf(commands));
  CampMenu_FillPage(status_page::items, 0);
  PlayCampConfirm();
  commands.HighlightItem(row);
}

/// The focus goes back to the unit selection, whichever way the commands close.
void CloseCommands(CGameMenu& commands) {
  if (CGameMenu* units = FindGameMenu("UnitSelect")) units->SetCurrentColumn(0);
  DestroyGameMenu(&commands);
}

bool OnCommandEvent(CMenuWindow& window, const MenuEvent& event, CGameMenu& commands) {
  switch (event.code) {
    case MenuCode::CursorMoved:
      if (const CMenuWindowItem* row = window.FindItem(window.current)) commands.SetInfoText(CommandHelp(row->value));
      return false;
    case MenuCode::Confirm:
    case MenuCode::Cancel:
      return AnswerCampList(
          window, event, [&](const CMenuWindowItem& row) { OnCommandSelect(row, commands); },
          [&] { CloseCommands(commands); });
    default: return false;
  }
}

}  // namespace

CGameMenu* CampMenu_OpenPrepare(CGameMenu* parent, int32_t mode, int32_t unit_id, int32_t position) {
  const bool can_carry = gamedata::has_unit(unit_id);
  CGameMenu* commands = CGameMenu::Create(parent);
  commands->owner_data[camp_slot::mode] = mode;
  commands->owner_data[camp_slot::first] = unit_id;
  const int32_t rows = can_carry ? 3 : 2;
  // The commands follow the chosen row until they reach the limit: position 4 gives 11, while
  // position 9 gives 16 and is held at 13, or at 14 for the smaller window.
  const int32_t y = std::min(position + commands_below_unit, can_carry ? lowest_row_of_three : lowest_row_of_two);
  CMenuWindow* window = commands->Build({.x = 7, .y = y, .width = 5, .rows = rows}, OnCommandEvent);
  if (!window) {
    DestroyGameMenu(commands);
    return nullptr;
  }
  window->level = camp_window_level;
  if (can_carry) {
    window->AddItem({.text = "持っていく"_sjis, .value = equip_list::carry});
    window->AddItem({.text = "しまう"_sjis, .value = equip_list::put_away});
  }
  window->AddItem(CampBackRow());
  commands->CreateInfoBox();
  commands->SetCurrentColumn(0);
  return commands;
}

CGameMenu* CampMenu_OpenEquipCarry(CGameMenu* parent, int32_t type, int32_t unit_id) {
  CGameMenu* list = CGameMenu::Create(parent);
  // CampMenu_FillEquipCarry finds the list by this name and reads its type and unit from the
  // slots, so all three are set before it is called.
  list->name = "EquipCarry";
  list->owner_data[camp_slot::mode] = type;
  list->owner_data[camp_slot::first] = unit_id;
  const bool carrying = IsCarrying(*list);
  CMenuWindow* window = list->Build(
      {.title = std::string(), .x = 12, .y = 5, .width = carrying ? 17 : 11, .rows = item_list_rows}, OnItemEvent);
  if (!window) {
    DestroyGameMenu(list);
    return nullptr;
  }
  window->level = camp_confirm_level;
  if (carrying) {
    const std::vector<int32_t> items = StoredItems();
    // The rows start with just the item id; their text comes from CampMenu_FillEquipCarry below. A
    // put-away list gets no rows here, since that call builds them.
    for (const int32_t item : items) window->AddItem({.value = item});
    if (items.empty()) {
      AddEmptyNotice(*window, "道具を持っていません"_sjis);
    } else {
      window->AddItem(CampBackRow());
    }
  }
  CampMenu_FillEquipCarry();
  list->CreateInfoBox();
  // A list with items starts at its first one. When the first row is disabled, the cursor stays
  // where it is, which for an empty list is the back row.
  if (window->FindItem(0) && !window->IsRowDisabled(0)) window->MoveCursorTo(0);
  list->SetCurrentColumn(0);
  return list;
}

void CampMenu_FillEquipCarry() {
  // Does nothing while the list is not open, so callers need not check.
  CGameMenu* list = FindGameMenu("EquipCarry");
  CMenuWindow* window = list ? list->ColumnWindow(0) : nullptr;
  if (!window) return;
  if (IsCarrying(*list)) {
    RefreshCarryRows(*list, *window);
  } else {
    RebuildPutAwayRows(*list, *window);
  }
}
