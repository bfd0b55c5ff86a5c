#pragma once

#include <cstdint>
#include <string_view>

#include "menu/tree/game_menu.h"

// What all camp screens share: their slots, rows, sounds, the icon sheet, refusals and how a root screen opens. A camp
// screen is one `CGameMenu`; other code finds it by its `name`.

namespace camp_slot {
// Indices into a screen's `owner_data`; each screen says what they hold.
constexpr size_t mode = 0;
constexpr size_t first = 1;
constexpr size_t second = 2;
/// Set once the screen has heard of its destruction, which each of its windows tells.
constexpr size_t destroyed = 3;
}  // namespace camp_slot

namespace camp_row {
constexpr uint32_t plain = 0;
constexpr uint32_t command = item_flag::centred;
/// Skipped by the cursor, without highlight.
constexpr uint32_t notice = item_flag::no_highlight | item_flag::disabled;
/// A blank cell of the name entry's grid.
constexpr uint32_t blank = notice | item_flag::not_confirmable;
}  // namespace camp_row

namespace camp_colour {
constexpr uint32_t normal = 0xffffffff;
constexpr uint32_t grey = 0xffa0a0a0;
constexpr uint32_t total = 0xffff8080;
}  // namespace camp_colour

/// The id of the "-やめる-" row of every list.
constexpr intptr_t camp_back_id = -100;
/// "Result" once a camp screen that the script waits on has closed.
constexpr int32_t camp_closed_result = -100;
/// The id of "何も持っていません", "品切れ中です" and "対象ユニットなし".
constexpr intptr_t camp_empty_id = -2;
/// The id of other notice and filler rows.
constexpr intptr_t camp_filler_id = -1;

/// The mouse layers: the unit lists and views, most camp windows, and the confirmations above them.
constexpr int32_t camp_list_level = 1;
constexpr int32_t camp_window_level = 2;
constexpr int32_t camp_confirm_level = 3;

/// Refusal notices lie this many rows below the top of the shop's lists, and of the other lists.
constexpr int32_t shop_notice_row = 5;
constexpr int32_t list_notice_row = 6;

/// What a camp screen sends its own window to step back one screen; each screen says what that means for it.
constexpr MenuCode camp_go_back = static_cast<MenuCode>(23);

/// The colour mark-up of chosen and current entries.
constexpr const char* camp_chosen_markup = "[ffff20]";
/// Of a value that is lower, or higher, than it was.
constexpr const char* camp_lower_markup = "[40b0ff]";
constexpr const char* camp_higher_markup = "[ff7040]";

/// A confirmed choice, a cancel and a refusal.
void PlayCampConfirm();
void PlayCampCancel();
void PlayCampRefusal();

/// The rows "-やめる-" and the like.
CMenuWindowItem CampBackRow();
CMenuWindowItem CampCommandRow(std::string_view text, intptr_t id);

/// Sets the mouse layer of every column.
void SetCampLevel(CGameMenu& screen, int32_t level);

/// Tells the window's owner again where its cursor is, so that the texts that follow it are refreshed.
void ResendCursorMoved(CMenuWindow& window);
/// Sends `camp_go_back` to the screen's current column.
void SendCampGoBack(CGameMenu& screen);

/// Moves the cursor onto the row with the id, and highlights it.
void SelectCampRow(CGameMenu& screen, intptr_t id);

/// Keeps the cursor on a row of the window, and on the last one when the rows have become fewer.
void ClampCampCursor(CMenuWindow& window);

/// Whether a confirm of the window's current row is one that the camp acts on.
bool IsCampSelection(const CMenuWindow& window, const MenuEvent& event);

/// True for the first of the destroy events of a screen's windows.
bool IsFirstDestroy(CGameMenu& screen);

/// Takes and drops a reference on the icon sheet, which is loaded while at least one camp root is open.
void AcquireCampIcons();
void ReleaseCampIcons();
int32_t CampIconReferences();

/// Sets "Result" to 0, closes every menu tree, takes an icon reference and creates a root screen.
CGameMenu* OpenCampRoot();

/// The row under the cursor among the visible ones, from 0.
int32_t VisibleRowOf(const CMenuWindow& window);

/// Gives the focus back to the screen's parent, unless the parent waits for the script, and destroys the screen.
void CloseToParent(CGameMenu& screen);

/// The row of a notice about the selected row, k rows below it and no lower than row 16.
int32_t CampNoticeRow(const CMenuWindow& window, int32_t k);

/// Plays the refusal, and opens a notice below the refusing screen at the selected row, k rows down.
void RefuseCampChoice(CGameMenu& screen, const CMenuWindow& window, int32_t k, std::string_view text);

/// `SetVar` for "Result" and "Code".
void SetCampResult(int32_t result);
void SetCampCode(int32_t code);
