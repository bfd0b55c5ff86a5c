/*
 * Lets the player put together a short text from a grid of characters, held in one global `entry`
 * that the functions here share. CampMenu_InputName opens the grid, whose choices go to
 * CampMenu_AppendChar, the display "Name", and the commands to erase, restore or decide. Typing,
 * erasing and restoring end in CampMenu_RefreshEntry, which rewrites "Name". The grid and the
 * commands are linked and close together, and the commands' Destroy event takes "Name" along. The
 * text stays in `entry` after a decision, while giving up empties it.
 */
#include "camp/name/name_entry.h"

#include <fmt/printf.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "base/screen/screen.h"
#include "camp/data/camp_data.h"
#include "camp/frame/camp_answers.h"
#include "camp/frame/camp_screen.h"
#include "camp/texts/descriptions.h"
#include "device/graphics/drawing.h"
#include "menu/tree/menu_layout.h"
#include "menu/tree/menu_tree.h"
#include "menu/tree/text_menu.h"
#include "platform/text/sjis.h"

namespace {

namespace command_id {
constexpr intptr_t erase = 1;
constexpr intptr_t restore = 2;
constexpr intptr_t decide = 3;
}  // namespace command_id

constexpr intptr_t entry_row_id = 0;
constexpr uint32_t caret_colour = 0xffffffff;
/// The restore confirmation is a little wider than its title.
constexpr int32_t restore_width = 20;

using EntryBuffer = std::array<char, name_entry_bytes + 1>;

/// Who the open entry is for.
struct EntryScreen {
  int32_t unit_id = 0;
  int32_t value = 0;
  bool password = false;
};

struct Entry {
  EntryBuffer text{};
  EntryBuffer start{};
  int32_t length = 0;  ///< In two-byte places.
  EntryScreen screen;  ///< The last one opened.
};

Entry entry;

EntryScreen Slots(const CGameMenu& screen) {
  return {screen.owner_data[camp_slot::mode], screen.owner_data[camp_slot::first],
          screen.owner_data[camp_slot::second] != 0};
}

void SetSlots(CGameMenu& screen, const EntryScreen& slots) {
  screen.owner_data[camp_slot::mode] = slots.unit_id;
  screen.owner_data[camp_slot::first] = slots.value;
  screen.owner_data[camp_slot::second] = slots.password ? 1 : 0;
}

std::string MarkOf(const EntryScreen& slots) { return slots.password ? "{25}" : GameData_CocoonMark(slots.unit_id); }

std::string DisplayText() {
  std::string shown(sjis::from_field(entry.text));
  for (int32_t k = entry.length; k < name_entry_characters; ++k) shown += "＊"_sjis;
  return shown;
}

void EmptyEntry() {
  // `start` keeps its text and "Name" is not rewritten; the callers use this once the screens have
  // been told to close.
  entry.text.fill(0);
  entry.length = 0;
}

/// Closes the grid and the commands together, and with them "Name".
void CloseEntryScreens(CGameMenu& member) { DestroyGameMenu(&member); }

// The same condition decides in OpenCommands whether there is a back row, and the two must agree.
// A name asked for without the unit selection has neither way out, so the player leaves it by
// deciding.
bool ClosesOnEmptyCancel(const EntryScreen& slots) { return FindGameMenu("UnitSelect") || slots.password; }

/// A cancel of the grid or the commands.
bool OnEntryCancel(CGameMenu& screen) {
  // On an empty entry a cancel closes the screens where leaving is allowed; otherwise it erases
  // the last character. The delete that follows a close finds length 0 and leaves it at 0.
  if (ClosesOnEmptyCancel(Slots(screen)) && entry.length == 0) {
    CloseEntryScreens(screen);
    EmptyEntry();
  }
  CampMenu_DeleteChar();
  PlayCampCancel();
  return true;
}

void FocusOnDecide() {
  if (CGameMenu* commands = FindGameMenu("OkName")) {
    commands->MoveCursorToItem(command_id::decide);
    commands->Focus();
  }
}

/// The frame of whichever entry screen has the focus drives the clock of "Name".
void AdvanceNameClock(const CMenuWindow& window) {
  if (CGameMenu* name = FindGameMenu("Name")) name->time += window.step;
}

// The confirmations ------------------------------------------------------------------------------------------------

/// The width defaults to the title's.
CGameMenu* OpenConfirmation(CGameMenu& commands, const std::string& title, int32_t rows, GameMenuCallback callback,
                            int32_t width = 0) {
  CGameMenu* confirmation = CGameMenu::Create(&commands);
  // Shift-JIS takes two bytes for a full-width character, so half the byte count is the width in
  // characters, and one more is added. The restore title has 18 such characters and a plus sign:
  // 37 / 2 + 1 = 19, one less than restore_width.
  if (width == 0) width = static_cast<int32_t>(title.size() / 2 + 1);
  CMenuWindow* window = confirmation->Build({.title = title, .width = width, .rows = rows}, std::move(callback));
  if (!window) {
    DestroyGameMenu(confirmation);
    return nullptr;
  }
  window->level = camp_confirm_level;
  return confirmation;
}

bool OnRestoreEvent(CMenuWindow& window, const MenuEvent& event, CGameMenu& confirmation) {
  if (event.code == MenuCode::Frame) AdvanceNameClock(window);
  return AnswerCampQuestion(window, event, confirmation, [&] {
    CampMenu_RestoreEntry();
    CloseToParent(confirmation);
  });
}

void RenameInUnitSelection(int32_t unit_id) {
  if (CGameMenu* units = FindGameMenu("UnitSelect")) {
    // The row is addressed by the unit id and takes the name that the game data holds, not the
    // typed text.
    units->SetItemText(unit_id, GameData_CocoonMark(unit_id) + GameData_GetUnitInfo(unit_id).full_name);
  }
}

bool OnDecisionEvent(CMenuWindow& window, const MenuEvent& event, CGameMenu& confirmation) {
  if (event.code == MenuCode::Frame) AdvanceNameClock(window);
  // Held by a Ref because the commands are needed after the confirmation is destroyed. The Ref
  // keeps the object alive but not the screen open, hence the IsGameMenuLive test before closing
  // it.
  const Ref<CGameMenu> commands(confirmation.parent);
  if (event.code == MenuCode::Confirm && IsCampSelection(window, event)) {
    PlayCampConfirm();
    // A negative value is the refusal: the focus goes back to the commands and the entry stays as
    // typed.
    if (window.GetItem(event.value).value < 0) {
      if (commands) commands->Focus();
      DestroyGameMenu(&confirmation);
      return true;
    }
    if (commands) RenameInUnitSelection(Slots(*commands).unit_id);
    DestroyGameMenu(&confirmation);
    if (commands && IsGameMenuLive(commands.get())) CloseEntryScreens(*commands);
    return true;
  }
  if (event.code == MenuCode::Cancel) {
    PlayCampCancel();
    if (commands) commands->Focus();
    DestroyGameMenu(&confirmation);
    return true;
  }
  return false;
}

void OpenRestoreConfirmation(CGameMenu& commands) {
  if (CGameMenu* confirmation =
          OpenConfirmation(commands, "+名前を元に戻します。よろしいですか？"_sjis, 2, OnRestoreEvent, restore_width)) {
    AddCampYesNo(*confirmation);
  }
}

void OpenDecisionConfirmation(CGameMenu& commands) {
  const EntryScreen slots = Slots(commands);
  if (entry.length >= 1) {
    const std::string title = fmt::sprintf("+『%s%s』でよろしいですか？"_sjis, MarkOf(slots), CampMenu_EntryText());
    if (CGameMenu* confirmation = OpenConfirmation(commands, title, 2, OnDecisionEvent)) AddCampYesNo(*confirmation);
    return;
  }
  const std::string& title = slots.password ? "+パスワードがありません。パスワードを入力してください。"_sjis
                                            : "+名前がありません。名前を入力してください。"_sjis;
  if (CGameMenu* confirmation = OpenConfirmation(commands, title, 1, OnDecisionEvent)) {
    // The only row carries camp_back_id, so confirming it returns to the commands instead of
    // accepting an empty entry.
    confirmation->ColumnWindow(0)->AddItem(CampCommandRow("ＯＫ"_sjis, camp_back_id));
    confirmation->Focus();
  }
}

// The grid and the commands ----------------------------------------------------------------------------------------

bool OnGridEvent(CMenuWindow& window, const MenuEvent& event, CGameMenu& grid) {
  switch (event.code) {
    case MenuCode::Confirm:
      if (!IsCampSelection(window, event)) return false;
      // The cell's text is what gets entered; its value plays no part. The length is tested after
      // the append, so the eighth character moves the focus to the decide command, and so does a
      // later one that replaces the eighth.
      CampMenu_AppendChar(window.GetItem(event.value).text);
      if (entry.length == name_entry_characters) FocusOnDecide();
      PlayCampConfirm();
      return false;
    case MenuCode::Cancel: return OnEntryCancel(grid);
    case MenuCode::Frame: AdvanceNameClock(window); return false;
    case MenuCode::Destroy:
      // The columns are windows that share this callback, so the guard is what makes one release
      // match the one acquire in OpenGrid.
      if (IsFirstDestroy(grid)) ReleaseCampIcons();
      return false;
    default: return false;
  }
}

bool OnCommandSelect(CMenuWindow& window, int32_t row, CGameMenu& commands) {
  switch (window.GetItem(row).value) {
    case command_id::erase:
      CampMenu_DeleteChar();
      PlayCampCancel();
      return false;
    case command_id::restore:
      OpenRestoreConfirmation(commands);
      PlayCampConfirm();
      return false;
    case command_id::decide:
      OpenDecisionConfirmation(commands);
      PlayCampConfirm();
      return false;
    case camp_back_id:
      CloseEntryScreens(commands);
      EmptyEntry();
      PlayCampConfirm();
      return true;
    default: return false;
  }
}

bool OnCommandEvent(CMenuWindow& window, const MenuEvent& event, CGameMenu& commands) {
  switch (event.code) {
    case MenuCode::Confirm: return IsCampSelection(window, event) && OnCommandSelect(window, event.value, commands);
    case MenuCode::Cancel: return OnEntryCancel(commands);
    case MenuCode::Frame: AdvanceNameClock(window); return false;
    case MenuCode::Destroy:
      // "Name" has neither a parent nor a link to the other screens, so it is closed from here.
      // The unit selection, when open, gets the focus back.
      DestroyGameMenu(FindGameMenu("Name"));
      if (CGameMenu* units = FindGameMenu("UnitSelect")) {
        if (CMenuWindow* current = units->ColumnWindow()) current->Activate();
      }
      return false;
    default: return false;
  }
}

/// A white line under the place where the next character goes.
bool OnNameEvent(CMenuWindow& window, const MenuEvent& event, CGameMenu&) {
  if (event.code != MenuCode::AfterDraw) return false;
  const auto row = window.GetItemRect(0);
  if (!row) return false;
  const double cell = GameMenuCellWidth();
  // The added cell leaves room for the mark in front of the text. With three characters the line
  // starts 3 + 1 = 4 cells from the row's left edge. A full entry gives min(8, 7) + 1 = 8, under
  // the last character, which the next one would replace.
  const double left = row->left + (std::min(entry.length, name_entry_characters - 1) + 1) * cell;
  const double height = std::max(1.0, ScreenScale);
  D3D_ColorFill(math::RectF{static_cast<float>(left), static_cast<float>(row->bottom), static_cast<float>(left + cell),
                            static_cast<float>(row->bottom + height)},
                caret_colour);
  return false;
}

CGameMenu* OpenGrid(CGameMenu* parent, const EntryScreen& slots) {
  CGameMenu* grid = CGameMenu::Create(parent);
  grid->name = "Input";
  SetSlots(*grid, slots);
  AcquireCampIcons();
  const auto& rows = GameData_NameGrid();
  const std::string& title = slots.password ? "パスワードを入力して決定ボタンを押してください"_sjis
                                            : "名前を入力して決定ボタンを押してください"_sjis;
  grid->Build({.title = title,
               .x = 4,
               .y = 7,
               .width = 1,
               .rows = static_cast<int32_t>(rows.size()),
               .columns = CampNameGridRow::columns},
              OnGridEvent);
  for (int32_t column = 0; column < CampNameGridRow::columns; ++column) {
    CMenuWindow* window = grid->ColumnWindow(column);
    if (!window) continue;
    window->level = camp_window_level;
    for (size_t r = 0; r < rows.size(); ++r) {
      const std::string_view cell(&rows[r].characters[2 * column], 2);
      if (cell == "　"_sjis) {
        window->AddItem({.flags = camp_row::blank, .text = "　"_sjis, .value = camp_filler_id});
      } else {
        // Cells are numbered row by row from 0, so no two share an id: column 3 of the third row
        // gets 3 + 2 * columns.
        const intptr_t id = column + CampNameGridRow::columns * static_cast<intptr_t>(r);
        window->AddItem({.flags = camp_row::command, .text = std::string(cell), .value = id});
      }
    }
  }
  return grid;
}

void OpenNameScreen(std::string_view text) {
  CGameMenu* name = CGameMenu::Create();
  name->name = "Name";
  if (CMenuWindow* window =
          name->Build({.x = 17, .y = 3, .width = 9, .rows = 1, .flags = menu_flag::frozen}, OnNameEvent)) {
    window->level = camp_window_level;
    window->AddItem({.flags = camp_row::notice, .value = entry_row_id});
  }
  // The row must be there first, since the text is written into it through CampMenu_RefreshEntry.
  CampMenu_SetEntryText(text);
}

CGameMenu* OpenCommands(const EntryScreen& slots) {
  // Outside the unit selection three rows hold either form: erase, restore and decide for a name,
  // or erase, decide and back for a password. A name from the unit selection has all four
  // commands.
  const bool from_units = FindGameMenu("UnitSelect") != nullptr;
  CGameMenu* commands = CGameMenu::Create();
  commands->name = "OkName";
  SetSlots(*commands, slots);
  CMenuWindow* window = commands->Build({.x = 43, .y = 8, .width = 6, .rows = from_units ? 4 : 3}, OnCommandEvent);
  if (!window) return commands;
  window->level = camp_window_level;
  window->AddItem(CampCommandRow("１文字消す"_sjis, command_id::erase));
  if (!slots.password) window->AddItem(CampCommandRow("元に戻す"_sjis, command_id::restore));
  window->AddItem(CampCommandRow("決定"_sjis, command_id::decide));
  if (from_units || slots.password) window->AddItem(CampBackRow());
  return commands;
}

void StoreInto(EntryBuffer& buffer, std::string_view text) {
  // The buffer is one byte longer than a full entry, so after the fill a zero always follows the
  // text: 16 bytes of text leave the byte at index 16 untouched.
  buffer.fill(0);
  const std::string_view fitting = sjis::truncate(text, name_entry_bytes);
  std::memcpy(buffer.data(), fitting.data(), fitting.size());
}

}  // namespace

CMenuWindow* CampMenu_InputName(CGameMenu* parent, int32_t unit_id, int32_t value, std::string_view text,
                                bool password) {
  const EntryScreen slots{unit_id, value, password};
  // Set before "Name" opens, because OpenNameScreen already shows the entry with the mark that
  // belongs to this unit or password.
  entry.screen = slots;
  CGameMenu* grid = OpenGrid(parent, slots);
  OpenNameScreen(text);
  CGameMenu* commands = OpenCommands(slots);
  LinkGameMenu(*grid, *commands);
  FocusOnDecide();
  return commands->ColumnWindow(0);
}

void CampMenu_SetEntryText(std::string_view text) {
  // A longer text would not fit, so it is cut between characters.
  StoreInto(entry.text, text);
  StoreInto(entry.start, text);
  // A full entry has no free place, so eight is the starting value. The first byte of a place
  // tells whether it is used: three characters fill bytes 0 to 5, and the zero at byte 6 ends the
  // scan at place 3.
  entry.length = name_entry_characters;
  for (int32_t place = 0; place < name_entry_characters; ++place) {
    if (entry.text[2 * place] == 0) {
      entry.length = place;
      break;
    }
  }
  CampMenu_RefreshEntry();
}

void CampMenu_AppendChar(std::string_view character) {
  // Place n lies in bytes 2n and 2n + 1. After three characters the new one goes to bytes 6 and 7;
  // at eight it goes to place min(8, 7) = 7, bytes 14 and 15, and the length stays 8. A missing
  // second byte is stored as zero.
  const size_t place = 2 * static_cast<size_t>(std::min(entry.length, name_entry_characters - 1));
  for (size_t k = 0; k < 2; ++k) entry.text[place + k] = k < character.size() ? character[k] : 0;
  entry.length = std::min(entry.length + 1, name_entry_characters);
  CampMenu_RefreshEntry();
}

void CampMenu_DeleteChar() {
  entry.length = std::max(entry.length - 1, 0);
  // A zero first byte marks the place as free, which is what CampMenu_SetEntryText scans for. On
  // an empty entry the length stays 0 and place 0 is just cleared again.
  entry.text[2 * static_cast<size_t>(entry.length)] = 0;
  CampMenu_RefreshEntry();
}

// The copy is needed: CampMenu_SetEntryText clears `start` before copying the text into it, so a
// view of `start` would be wiped before its second use.
void CampMenu_RestoreEntry() { CampMenu_SetEntryText(std::string(sjis::from_field(entry.start))); }

void CampMenu_RefreshEntry() {
  CGameMenu* name = FindGameMenu("Name");
  if (!name) return;
  name->SetItemText(entry_row_id, MarkOf(entry.screen) + DisplayText());
  name->time = 0;
}

std::string CampMenu_EntryText() { return std::string(sjis::from_field(entry.text)); }

int32_t CampMenu_EntryLength() { return entry.length; }

void CampMenu_ForgetEntry() { entry = {}; }

void CampMenu_ShowJoinNotice() {
  const std::string text =
      fmt::sprintf("『%s%s』が仲間になった！%s"_sjis, GameData_CocoonMark(0), GameData_GetUnitInfo(0).full_name,
                   "\n　\nお供がいっぱいなので留守番を頼んだ"_sjis);
  OpenTextMenu(nullptr, -1, -1, text, [](int32_t) { ReleaseCampIcons(); });
  AcquireCampIcons();
}
