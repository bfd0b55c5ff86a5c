/*
 * Lists the save slots over the game, with a picture and text for the one under the cursor, and
 * lets the player save, load, copy, swap or delete. A pick opens a menu of actions; an action runs
 * at once, asks first in a message box, or, for a copy or swap, goes back to the list for a second
 * slot. Work that leaves the screen open ends in a refresh, which builds the rows anew from the
 * slot table and the files. Row numbers in the list are slot numbers, and much of the code relies
 * on that.
 */
#include "frontend/saves/save_screen.h"

#include <fmt/format.h>
#include <fmt/printf.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "base/files/file_access.h"
#include "base/screen/screen.h"
#include "base/screen/window_messages.h"
#include "device/graphics/drawing.h"
#include "device/sound/system_sounds.h"
#include "frontend/flows/save_load.h"
#include "frontend/overlay/front_menu.h"
#include "frontend/overlay/message_box.h"
#include "frontend/overlay/overlay_stack.h"
#include "platform/host/calendar.h"
#include "platform/math/convert.h"
#include "platform/text/split.h"
#include "scenario/save/save_record.h"
#include "scenario/save/slot_editing.h"
#include "scenario/save/slot_table.h"
#include "scenario/save/thumbnail.h"
#include "script/state/system_flags.h"

namespace {

using menu2::CMenu2;
using menu2::CMenu2Item;
using menu2::GridT;

constexpr uint32_t heading_colour = 0xFFFFD070;
constexpr uint32_t empty_colour = 0xFFA0A0A8;
constexpr uint32_t damaged_colour = 0xFFFF8070;
constexpr uint32_t picture_frame_colour = 0xFF101018;

// On the virtual screen.
constexpr math::Rect list_area{40, 48, 580, 540};
constexpr math::Rect preview_panel{612, 48, 988, 420};
// Inside the preview panel, with 12 units to spare at the left and right; the text begins 20 units
// below it.
constexpr math::Rect picture_area{624, 72, 976, 270};
constexpr int32_t text_top = 290;

enum class SlotState { Empty, Used, Damaged };

/// Draws beside the list, in its group, and takes no input.
class CSlotPreview final : public menu2::CWidget {
 public:
  explicit CSlotPreview(std::function<void()> draw) : draw_(std::move(draw)) {
    visible = false;
    warpRequest = menu2::WarpRequest::None;
  }

 private:
  void Draw() override { draw_(); }

  std::function<void()> draw_;
};

enum Action : intptr_t { act_write = 1, act_copy, act_swap, act_delete, act_back };

/// The step of a copy or a swap in which the player points at the other slot.
struct Pairing {
  // Either `act_copy` or `act_swap`.
  Action action;
  int source;
};

// Scales each edge and then adds the corner of the virtual screen. With a scale of 1.5 and a
// corner at x = 100, an edge at 40 lands on 100 + 60 = 160.
math::Rect OnScreen(const math::Rect& area) {
  const auto scaled = [](int32_t length) { return math::truncate(length * ScreenScale); };
  return {VirtualScreenRect.left + scaled(area.left), VirtualScreenRect.top + scaled(area.top),
          VirtualScreenRect.left + scaled(area.right), VirtualScreenRect.top + scaled(area.bottom)};
}

SlotState StateOf(int slot) {
  if (IsSlotUsed(slot)) return SlotState::Used;
  // A file that the slot table does not count as used is taken for a damaged save.
  return FindFile(SaveSlotPath(slot)) ? SlotState::Damaged : SlotState::Empty;
}

/// "Quick", "No.002" to "No.100", and the automatic slots "Auto 1" to "Auto 10".
std::string SlotName(int slot) {
  if (slot == quick_slot) return "Quick";
  if (!IsPlayerSlot(slot)) return fmt::sprintf("Auto %d", slot - first_auto_slot + 1);
  return fmt::sprintf("No.%03d", SlotNumber(slot));
}

std::string SlotLabel(int slot, SlotState state) {
  const std::string number = SlotName(slot);
  // Names are padded to 7 characters, the length of "Auto 10", so that what follows lines up in a
  // font of even width.
  if (state == SlotState::Empty) return fmt::sprintf("%-7s  - empty -", number);
  if (state == SlotState::Damaged) return fmt::sprintf("%-7s  - damaged -", number);
  const SaveSlotInfo& row = SaveSlotTable()[slot];
  const int64_t time = platform::to_seconds_since_1970(row.time);
  return fmt::sprintf("%-7s  %s %s  %s", number, platform::date_text(time), platform::time_text(time),
                      row.header.Title());
}

/// Breaks at spaces, so that each line fits the width.
std::string Wrapped(const D3DFont& font, std::string_view text, int32_t width) {
  // Fills a line word by word and breaks before the word that would make it too wide. With room
  // for 10 even characters, "one two three" becomes "one two" and "three". A single word wider
  // than the line stays whole on its own line, and runs of spaces shrink to one.
  std::string wrapped, line;
  for (const std::string_view word : sjis::split(text, " ", sjis::EmptyPieces::Drop)) {
    std::string longer = line.empty() ? std::string(word) : fmt::format("{} {}", line, word);
    if (!line.empty() && font.MeasureText(longer).width > width) {
      wrapped.append(line).append("\n");
      longer = word;
    }
    line = std::move(longer);
  }
  return wrapped.append(line);
}

// The overlay stack owns the screen, and the screen owns its menus, whose callbacks hold a bare
// `this`. Questions can outlive it, so their callbacks check `Alive` first.
class CSaveLoadScreen final : public COverlayMenu {
 public:
  CSaveLoadScreen(bool saving, bool close_after_save)
      : COverlayMenu(saving ? OverlayKind::SaveMenu : OverlayKind::LoadMenu),
        saving_(saving),
        close_after_save_(close_after_save) {}

  /// The picture's panel lies in a group below the list, which has the focus.
  void Open() {
    const math::Rect panel = OnScreen(preview_panel);
    // Made before the list, because the menu made last lies on top.
    preview_panel_ = MakeFrontMenu({}, {static_cast<float>(panel.left), static_cast<float>(panel.top)},
                                   {static_cast<float>(panel.width()), static_cast<float>(panel.height())});
    preview_panel_->Options().showCursor = false;
    preview_panel_->Items().push_back(TextRow(""));
    preview_widget_ = std::make_shared<CSlotPreview>([this] { DrawPreview(); });

    const math::Rect area = OnScreen(list_area);
    list_ = MakeFrontMenu([this](CMenu2&, bool decided, std::optional<GridT> cell, bool) { OnSlot(decided, cell); },
                          {static_cast<float>(area.left), static_cast<float>(area.top)},
                          {static_cast<float>(area.width()), static_cast<float>(area.height())});
    // The list needs its rows before the fit can count those in view.
    Refresh();
    FitWholeRows();
  }

  void OnClose(int) override {
    action_menu_.reset();
    preview_widget_.reset();
    preview_panel_.reset();
    list_.reset();
  }

 private:
  // Answers `no_slot` once the list has been dropped.
  int CursorSlot() const { return list_ ? list_->GetCursor().row : no_slot; }

  /// Shortens the list to the rows that fit its area, so that none shows only in part.
  void FitWholeRows() {
    // Counted while the list still has its fixed height, which the next step gives up.
    const int32_t rows = list_->VisibleCells().row;
    list_->SetSize({list_->GetSize().x, menu2::automatic});
    list_->AutoSize(-rows);
  }

  /// Saving offers the player's slots. Loading also offers the automatic ones, which the story's save points fill, and
  /// into which nothing else writes.
  int ListedSlots() const { return saving_ ? player_slot_count : slot_count; }

  void Refresh() {
    menu2::Column column{.header = {menu2::cell_flag::align_centre, Heading(), heading_colour, 0}};
    for (int slot = 0; slot < ListedSlots(); ++slot) {
      const SlotState state = StateOf(slot);
      const uint32_t colour = state == SlotState::Used    ? argb::white
                              : state == SlotState::Empty ? empty_colour
                                                          : damaged_colour;
      // Rows are added in slot order from 0, so that row and slot stay the same number.
      column.rows.emplace_back(0, SlotLabel(slot, state), colour, slot);
    }
    // Kept over the change of column, so that the player stays on the same slot.
    const GridT cursor = list_->GetCursor();
    list_->SetColumnCount(1);
    list_->SetColumn(std::move(column), 0);
    list_->SetCursor(cursor);
    // Forces the preview to be read again even if slot and file time are the same.
    preview_key_.reset();
  }

  std::string Heading() const {
    if (pairing_) {
      return fmt::sprintf(pairing_->action == act_copy ? "Copy %s to which slot?" : "Swap %s with which slot?",
                          SlotName(pairing_->source));
    }
    return saving_ ? "Save" : "Load";
  }

  void OnSlot(bool decided, std::optional<GridT> cell) {
    if (!decided) return Cancel();
    if (!cell) return;
    const int slot = cell->row;
    // The pairing is cleared before it is finished, so a refresh on the way already shows the
    // plain heading.
    if (pairing_) return FinishPairing(std::exchange(pairing_, std::nullopt).value(), slot);
    OpenActions(slot);
  }

  void Cancel() {
    PlaySystemSound(SystemSound::Cancel);
    // The first cancel only leaves the choice of a second slot; the next one closes the screen.
    if (pairing_) {
      pairing_.reset();
      return Refresh();
    }
    CloseOverlayMenu(*this);
  }

  void OpenActions(int slot) {
    const SlotState state = StateOf(slot);
    // Saving needs both the scripts' leave and a point to save from, whatever the slot holds;
    // loading needs a readable save.
    const bool can_write = saving_ ? SystemFlags.save_allowed && HasSavePoint() : state == SlotState::Used;
    // An empty slot that cannot be written opens no menu. A used or damaged one still does, with
    // its first row grey.
    if (!can_write && state == SlotState::Empty) return PlaySystemSound(SystemSound::Refuse);
    PlaySystemSound(SystemSound::Confirm);
    action_menu_ = MakeFrontMenu([this, slot](CMenu2& menu, bool decided, std::optional<GridT> cell, bool) {
      const CMenu2Item* item = decided && cell ? menu.GetItem(*cell) : nullptr;
      // Cancelling the menu is the same as picking Back.
      const auto action = item ? static_cast<Action>(item->value) : act_back;
      DoAction(action, slot);
    });
    const auto add = [&](const char* label, Action action, bool enabled) {
      action_menu_->Items().push_back(ChoiceRow(label, action, enabled));
    };
    add(saving_ ? " Save here " : " Load ", act_write, can_write);
    add(" Copy to... ", act_copy, state == SlotState::Used);
    // An empty slot may be swapped, a damaged one may not. Automatic slots can be copied from, but
    // neither swapped nor deleted.
    add(" Swap with... ", act_swap, state != SlotState::Damaged && IsPlayerSlot(slot));
    add(" Delete ", act_delete, state != SlotState::Empty && IsPlayerSlot(slot));
    add(" Back ", act_back, true);
    action_menu_->SetCursor({0, 0});
  }

  void DoAction(Action action, int slot) {
    // Drops the menu whose callback made this call. Action and slot came in as copies, so they
    // outlast it.
    action_menu_.reset();
    switch (action) {
      case act_write: return saving_ ? AskToSave(slot) : Load(slot);
      case act_copy:
      case act_swap:
        PlaySystemSound(SystemSound::Confirm);
        // Nothing is copied or swapped yet: the next pick in the list names the other slot, and
        // the refresh changes the heading to ask for it.
        pairing_ = Pairing{action, slot};
        return Refresh();
      case act_delete: return AskToDelete(slot);
      default: PlaySystemSound(SystemSound::Cancel);
    }
  }

  void AskToSave(int slot) {
    // A damaged slot is asked about as well, since it still has a file to lose.
    if (StateOf(slot) == SlotState::Empty) return Save(slot);
    AskOverlayQuestion(fmt::sprintf("Save over %s?", SlotName(slot)), [this, alive = Alive(), slot](bool yes) {
      if (yes && !alive.expired()) Save(slot);
    });
  }

  void Save(int slot) {
    // Quiet, because the player has already been asked; a failed write still shows its box.
    const bool saved = SaveAndNotify(slot, SlotMode::Quiet);
    // Returns without a refresh, since closing drops the list that the refresh would fill. A
    // failed save leaves the screen open for another try.
    if (saved && close_after_save_) return void(CloseOverlayMenu(*this));
    Refresh();
  }

  void Load(int slot) {
    // The load ends the game that is running, so it waits for the window's next command.
    CloseAllOverlayMenus();
    // The close above may have destroyed the screen, so from there on only the parameter is used.
    PostCommand(LoadCommandOf(slot), command_id::slot_mode_plus);
  }

  void AskToDelete(int slot) {
    AskOverlayQuestion(fmt::sprintf("Delete the save in %s?", SlotName(slot)), [this, alive = Alive(), slot](bool yes) {
      if (!yes || alive.expired()) return;
      PlaySystemSound(DeleteSaveSlot(slot) ? SystemSound::Confirm : SystemSound::Refuse);
      Refresh();
    });
  }

  void FinishPairing(Pairing pairing, int target) {
    if (!IsPlayerSlot(target)) {
      // An automatic slot is no valid target. The pairing is put back, so the player can point at
      // another slot under the same heading.
      pairing_ = pairing;
      return PlaySystemSound(SystemSound::Refuse);
    }
    // A swap loses neither save, so it asks nothing.
    if (pairing.action == act_swap) {
      PlaySystemSound(SwapSaveSlots(pairing.source, target) ? SystemSound::Confirm : SystemSound::Refuse);
      return Refresh();
    }
    // No question when there is nothing to lose: the target is empty, or is the source itself.
    if (StateOf(target) == SlotState::Empty || target == pairing.source) return Copy(pairing.source, target);
    // Brings the plain heading back while the question is open; after a no there is nothing left
    // to do.
    Refresh();
    AskOverlayQuestion(fmt::sprintf("Copy over %s?", SlotName(target)),
                       [this, alive = Alive(), pairing, target](bool yes) {
                         if (yes && !alive.expired()) Copy(pairing.source, target);
                       });
  }

  void Copy(int source, int target) {
    // `CopySaveSlot` takes the target first, the other way round from this method.
    PlaySystemSound(CopySaveSlot(target, source) ? SystemSound::Confirm : SystemSound::Refuse);
    Refresh();
  }

  /// The screen may be closed while a question is open.
  std::weak_ptr<bool> Alive() const { return alive_; }

  /// Reads the thumbnail again whenever the cursor or the file changes.
  void UpdatePreview() {
    const int slot = CursorSlot();
    const auto file = FindFile(SaveSlotPath(slot, thumbnail_extension));
    // Without a thumbnail file the time counts as 0, so a file that appears later changes the key.
    const std::pair<int, platform::FileTime> key{slot, file ? file->write_time : 0};
    if (preview_key_ == key) return;
    // Set before the read, so that a thumbnail that fails to load is not tried again at every
    // draw.
    preview_key_ = key;
    preview_ = IsSlotUsed(slot) ? LoadThumbnail(slot) : std::nullopt;
  }

  void DrawPreview() {
    UpdatePreview();
    const math::Rect frame = OnScreen(picture_area);
    // Filled first, so a slot without a picture shows an empty frame.
    D3D_ColorFillRect(frame, picture_frame_colour);
    const int slot = CursorSlot();
    D3DFont* font = list_->GetFont().get();
    if (preview_ && preview_->texture) preview_->texture->Draw(frame, preview_->area);
    if (!font) return;
    // Only the left, top and width are used, so the area needs no height. The width is that of the
    // picture.
    const math::Rect text_area = OnScreen({picture_area.left, text_top, picture_area.right, text_top});
    const SlotState state = StateOf(slot);
    // A used slot without a thumbnail falls back on the title in the slot table.
    const std::string text = state == SlotState::Damaged ? "This save cannot be read."
                             : state == SlotState::Empty ? ""
                             : preview_                  ? preview_->text
                                                         : std::string(SaveSlotTable()[slot].header.Title());
    // The font is the list's own, so the colour is set anew at each draw.
    font->colour = state == SlotState::Damaged ? damaged_colour : argb::white;
    font->DrawText(text_area.left, text_area.top, Wrapped(*font, text, text_area.width()));
  }

  const bool saving_;
  const bool close_after_save_;
  std::shared_ptr<CMenu2> list_;
  std::shared_ptr<CMenu2> action_menu_;
  std::shared_ptr<CMenu2> preview_panel_;
  std::shared_ptr<CSlotPreview> preview_widget_;
  // Holds a value only while the player is choosing the second slot.
  std::optional<Pairing> pairing_;
  // The slot and file time that `preview_` was read for; empty when it must be read again.
  std::optional<std::pair<int, platform::FileTime>> preview_key_;
  std::optional<Thumbnail> preview_;
  // The value is never read. Questions hold weak pointers to it, which expire with the screen.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

bool OpenScreen(bool saving, bool close_after_save) {
  // One at a time: an open save screen also keeps the load screen from opening, and the other way
  // round.
  if (IsSaveLoadMenuOpen()) return false;
  auto screen = std::make_shared<CSaveLoadScreen>(saving, close_after_save);
  // Pushed before it is opened, so that its menus join the widget group that the push has just
  // raised.
  PushOverlayMenu(screen);
  screen->Open();
  return true;
}

}  // namespace

bool OpenSaveMenu(bool close_after_save) { return OpenScreen(true, close_after_save); }
bool OpenLoadMenu() { return OpenScreen(false, false); }
