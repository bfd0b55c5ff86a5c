/*
 * Holds the helpers that camp screens use to open, answer, refuse and close. OpenCampRoot starts a
 * tree of screens and takes a reference on the icon sheet; CloseToParent hands the focus back and
 * destroys one screen. The reference count is the only state kept here, and the results go to
 * script variables.
 */
#include "camp/frame/camp_screen.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/files/resource_path.h"
#include "device/font/user_icon.h"
#include "device/sound/effects.h"
#include "menu/tree/menu_tree.h"
#include "menu/tree/text_menu.h"
#include "menu/window/window_list.h"
#include "platform/text/sjis.h"
#include "script/variables/variables.h"

namespace {

constexpr int icon_columns = 16;
constexpr int icon_rows = 8;
constexpr int icon_size = 24;
constexpr int32_t lowest_notice_row = 16;

// The number of holders of the icon sheet. The first acquire loads it and the release that reaches
// 0 frees it.
int32_t icon_references = 0;

}  // namespace

void PlayCampConfirm() { PlayEffect("se001"); }
void PlayCampCancel() { PlayEffect("se002"); }
void PlayCampRefusal() { PlayEffect("se003"); }

CMenuWindowItem CampBackRow() { return CampCommandRow("-やめる-"_sjis, camp_back_id); }

CMenuWindowItem CampCommandRow(std::string_view text, intptr_t id) {
  return {.flags = camp_row::command, .text = std::string(text), .value = id};
}

void SetCampLevel(CGameMenu& screen, int32_t level) {
  for (int32_t column = 0; column < screen.ColumnCount(); ++column) {
    // A column may have no window, and is then passed over.
    if (CMenuWindow* window = screen.ColumnWindow(column)) window->level = level;
  }
}

void ResendCursorMoved(CMenuWindow& window) { window.CallCallback(MenuCode::CursorMoved, window.current); }

void SendCampGoBack(CGameMenu& screen) {
  if (CMenuWindow* window = screen.ColumnWindow()) window->CallCallback(camp_go_back);
}

void SelectCampRow(CGameMenu& screen, intptr_t id) {
  screen.MoveCursorToItem(id);
  screen.HighlightItemById(id);
}

void ClampCampCursor(CMenuWindow& window) {
  // The inner max matters for an empty window, where the upper bound would be -1 and clamp
  // requires it not to lie below the lower one. With 3 rows a cursor at 5 goes to 2; with none it
  // goes to 0.
  window.current = std::clamp(window.current, 0, std::max(window.ItemCount() - 1, 0));
  window.MoveCursor(0);
}

bool IsCampSelection(const CMenuWindow& window, const MenuEvent& event) {
  // A negative value means no row, so it is turned away before the lookup.
  if (event.code != MenuCode::Confirm || event.value < 0) return false;
  const CMenuWindowItem* item = window.FindItem(event.value);
  return item && item->IsConfirmable();
}

// The exchange reads the old mark and sets it in one step: the first call finds 0 and answers
// true, later ones find 1. The slot must therefore start at 0 and serve no other purpose.
bool IsFirstDestroy(CGameMenu& screen) { return std::exchange(screen.owner_data[camp_slot::destroyed], 1) == 0; }

void AcquireCampIcons() {
  if (icon_references <= 0) {
    LoadUserIconSheet(GetResourcePath(ResourceKey::Picture, "gmenu\\icon.png"), icon_columns, icon_rows, icon_size);
  }
  icon_references = std::max(icon_references, 0) + 1;
}

void ReleaseCampIcons() {
  // A release too many takes the count to -1, frees the sheet once more and is then put back to 0,
  // so the next acquire loads again.
  if (--icon_references > 0) return;
  ReleaseUserIconSheet();
  icon_references = 0;
}

int32_t CampIconReferences() { return icon_references; }

CGameMenu* OpenCampRoot() {
  SetCampResult(0);
  ActiveMenuWindow = nullptr;
  CloseAllGameMenusAndInfo();
  // Each root needs one matching ReleaseCampIcons, or the count never returns to 0 and the sheet
  // stays loaded.
  AcquireCampIcons();
  return CGameMenu::Create();
}

int32_t VisibleRowOf(const CMenuWindow& window) {
  // Scroll is measured in the unit of the row height: with rows of 24 and a scroll of 96, four
  // rows are hidden, so row 12 is visible row 8. A height of 0 would divide by zero, hence the
  // plain index.
  return window.row_height > 0 ? window.current - window.scroll / window.row_height : window.current;
}

void CloseToParent(CGameMenu& screen) {
  if (CGameMenu* parent = screen.parent) {
    // A parent that waits for the script gets the focus back from it: the scene goes on once nobody has the focus.
    if (IsSuspendedForScript(parent->ColumnWindow())) {
      parent->Unhighlight();
    } else {
      parent->Focus();
    }
  }
  // Last, because the parent is read from the screen; callers must not touch the screen
  // afterwards.
  DestroyGameMenu(&screen);
}

int32_t CampNoticeRow(const CMenuWindow& window, int32_t k) {
  // With k = 6, visible row 8 gives 14, while visible row 12 would give 18 and is held at 16.
  return std::min(lowest_notice_row, k + VisibleRowOf(window));
}

void RefuseCampChoice(CGameMenu& screen, const CMenuWindow& window, int32_t k, std::string_view text) {
  PlayCampRefusal();
  // The notice plays the confirmation and gives the focus back when it closes.
  OpenTextMenu(&screen, -1, CampNoticeRow(window, k), text);
}

void SetCampResult(int32_t result) { SetVar("Result", result); }
void SetCampCode(int32_t code) { SetVar("Code", code); }
