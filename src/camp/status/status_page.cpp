/*
 * Fills the "Read" list with one unit's skills or carried items and answers its events. The page,
 * the unit and the stand-alone flag live in the menu's owner_data, and a refill clears the rows
 * and builds them anew from there. OpenStatusPage creates the menu; CampMenu_FillPage finds it by
 * name, refills it, marks the matching page row in "Status" and resends the cursor event. The info
 * text belongs to "Status", so the cursor handler writes it there and does nothing while that menu
 * is absent.
 */
#include <fmt/printf.h>

#include <string>

#include "camp/data/camp_data.h"
#include "camp/frame/camp_screen.h"
#include "camp/frame/camp_units.h"
#include "camp/queries/menu_queries.h"
#include "camp/status/status_arrows.h"
#include "camp/status/status_screens.h"
#include "camp/status/status_view.h"
#include "camp/texts/descriptions.h"
#include "gamedata/tables/items.h"
#include "menu/tree/menu_tree.h"
#include "menu/window/window_list.h"
#include "platform/text/sjis.h"

namespace {

int32_t PageOf(const CGameMenu& read) { return read.owner_data[camp_slot::mode]; }
int32_t UnitOf(const CGameMenu& read) { return read.owner_data[camp_slot::first]; }
bool IsStandAlonePage(const CGameMenu& read) { return read.owner_data[camp_slot::second] == 1; }

CMenuWindowItem PageRow(std::string text, intptr_t id) { return {.text = std::move(text), .value = id}; }

void AddSkillRows(CMenuWindow& window, int32_t unit_id) {
  const gamedata::unit_info_t info = GameData_GetUnitInfo(unit_id);
  // A unit that the data does not know comes back with unit_id 0 and gets a single row of question
  // marks, whose filler id names no skill.
  if (info.unit_id == 0) {
    window.AddItem(PageRow("？？？？？　　　　???"_sjis, camp_filler_id));
    return;
  }
  for (const int32_t skill : GameData_GetUsableSkills(unit_id)) {
    const int32_t cost = GameData_GetItemCost(skill, unit_id);
    // A negative cost prints as "---", as wide as a cost padded to three places, so the cost
    // column stays aligned.
    window.AddItem(
        PageRow(fmt::sprintf("%s%-16s%s", GameData_ElementMark(gamedata::get_skill_element(skill, info.element)),
                             GameData_Name(skill), cost < 0 ? std::string("---") : fmt::sprintf("%3d", cost)),
                skill));
  }
}

void AddItemRows(CMenuWindow& window, int32_t unit_id) {
  // Counts only the rows that were added, so a carried item that the filter leaves out uses up no
  // slot. With a capacity of 3 and one item shown, two dash rows follow; with more items than
  // capacity, all are shown and no dash row is added.
  int32_t rows = 0;
  for (const int32_t item : GameData_GetCarriedItems(unit_id)) {
    if (!IsEquipmentOrSupplies(item)) continue;
    window.AddItem(PageRow(GameData_IconCode(GameData_FindItem(item)) + GameData_Name(item), item));
    ++rows;
  }
  for (const int32_t capacity = GameData_GetCarryCapacity(unit_id); rows < capacity; ++rows) {
    window.AddItem(PageRow("－－－"_sjis, camp_filler_id));
  }
}

void FillRows(CGameMenu& read, CMenuWindow& window) {
  window.ClearItems();
  if (PageOf(read) == status_page::skills) {
    read.SetWindowItemText(" 技　　　　　　　消費"_sjis, 0);
    AddSkillRows(window, UnitOf(read));
  } else {
    read.SetWindowItemText(" 道具"_sjis, 0);
    AddItemRows(window, UnitOf(read));
  }
  // Reached by a unit without usable skills, or by one with nothing to show and no capacity; the
  // list then still has a row.
  if (window.ItemCount() == 0) window.AddItem(PageRow("なし"_sjis, camp_filler_id));
  // The new rows may be fewer than the old ones, so the cursor is fitted to the list only after
  // all rows are in.
  ClampCampCursor(window);
}

// The events of "Read" --------------------------------------------------------------------------------------------

void OnPageCursor(const CMenuWindow& window, const CGameMenu& read) {
  CGameMenu* status = FindGameMenu("Status");
  if (!status) return;
  const CMenuWindowItem* row = window.FindItem(window.current);
  // Rows with a negative id stand for no skill or item, so they clear the text instead of looking
  // up a description.
  if (!row || row->value < 0) {
    status->SetInfoText({});
  } else if (const int32_t id = static_cast<int32_t>(row->value); PageOf(read) == status_page::items) {
    status->SetInfoText(GameData_ItemDescription(id));
  } else {
    status->SetInfoText(GameData_UnitSkillDescription(id, UnitOf(read)));
  }
}

/// Right from the page shows the next unit, and Left leads a pointer that rests on the right arrow away.
bool OnPageSideways(CMenuWindow& window, const MenuEvent& event, const CGameMenu& read) {
  const CGameMenu* status = FindGameMenu("Status");
  if (event.code == MenuCode::Right && event.value == 1 && status && CanStepUnits(*status)) {
    CampMenu_ShowUnit(CampUnits_Next(), true);
    PointAtRightArrow();
    return true;
  }
  if (event.code == MenuCode::Left && IsStandAlonePage(read) && PointerOn(StatusRightArrow())) {
    if (const auto row = window.GetItemRect()) PointAtRow(*row);
  }
  return false;
}

bool OnPageEvent(CMenuWindow& window, const MenuEvent& event, CGameMenu& read) {
  switch (event.code) {
    case MenuCode::CursorMoved: OnPageCursor(window, read); return false;
    case MenuCode::Cancel: return CancelStatusView(read);
    case MenuCode::Left:
    case MenuCode::Right: return OnPageSideways(window, event, read);
    case MenuCode::Frame:
      // The step goes to "Status" and not to this menu, because the shown unit, the stand-alone
      // flag and the arrow sheet are kept there.
      if (CGameMenu* status = FindGameMenu("Status")) StepStatusUnits(*status);
      return false;
    case MenuCode::Destroy:
      // Gives back the hold that OpenStatusPage took, and does so once per menu however many
      // Destroy events arrive.
      if (IsFirstDestroy(read)) ReleaseCampIcons();
      return false;
    default: return false;
  }
}

}  // namespace

CGameMenu* OpenStatusPage(bool stand_alone, int32_t unit_id) {
  AcquireCampIcons();
  CGameMenu* read = CGameMenu::Create();
  read->name = "Read";
  // Has to be set before the first fill, which passes page 0 and so keeps the page found here.
  read->owner_data[camp_slot::mode] = status_page::skills;
  read->owner_data[camp_slot::second] = stand_alone ? 1 : 0;
  if (read->Build({.title = std::string(),
                   .x = StatusColumn(stand_alone) + page_columns_right,
                   .y = status_row,
                   .width = 11,
                   .rows = 10,
                   .offset_x = StatusOffset(stand_alone)},
                  OnPageEvent)) {
    SetCampLevel(*read, camp_list_level);
  }
  // If Build gave no window, this returns without filling anything, and the caller still gets the
  // menu.
  CampMenu_FillPage(0, unit_id);
  return read;
}

void CampMenu_FillPage(int32_t page, int32_t unit_id) {
  CGameMenu* read = FindGameMenu("Read");
  CMenuWindow* window = read ? read->ColumnWindow(0) : nullptr;
  if (!window) return;
  if (page != 0) read->owner_data[camp_slot::mode] = page;
  if (unit_id != 0) read->owner_data[camp_slot::first] = unit_id;
  FillRows(*read, *window);
  // The page rows of "Status" have the page numbers as their ids, so the page itself selects the
  // row, 101 for skills and 102 for items.
  if (CGameMenu* status = FindGameMenu("Status")) {
    status->Unhighlight();
    SelectCampRow(*status, PageOf(*read));
  }
  // The rows changed under a cursor that did not move, so the info text would still describe the
  // old row. An inactive page stays silent, so it does not overwrite the text of the window in
  // use.
  if (window == ActiveMenuWindow) ResendCursorMoved(*window);
}
