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
/// The id of "何も持っていません", "品切れ中です" and "対象ユニットなし".
constexpr intptr_t camp_empty_id = -2;
/// The id of other notice and filler rows.
constexpr intptr_t camp_filler_id = -1;

/// The layer of most camp windows, and that of their confirmations above them.
constexpr int32_t camp_window_level = 2;
constexpr int32_t camp_confirm_level = 3;

/// Refusal notices lie this many rows below the top of the shop's lists, and of the other lists.
constexpr int32_t shop_notice_row = 5;
constexpr int32_t list_notice_row = 6;

/// A confirmed choice, a cancel and a refusal.
void PlayCampConfirm();
void PlayCampCancel();
void PlayCampRefusal();

/// The rows "-やめる-" and the like.
CMenuWindowItem CampBackRow();
CMenuWindowItem CampCommandRow(std::string_view text, intptr_t id);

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

/// Plays the refusal, and opens a notice below the refusing screen at the selected row, k rows down.
void RefuseCampChoice(CGameMenu& screen, const CMenuWindow& window, int32_t k, std::string_view text);

/// `SetVar` for "Result" and "Code".
void SetCampResult(int32_t result);
void SetCampCode(int32_t code);
