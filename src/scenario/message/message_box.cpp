/*
 * Shows a notice as a menu window and handles its events. The text is cut into rows that become
 * menu items, and the same rows are joined again for the backlog. From then on control comes
 * through the callback, which dismisses the box or runs the log button, depending on the event and
 * the cursor's row. The callback also holds the menu window that was active before, to activate it
 * again afterwards.
 */
#include "scenario/message/message_box.h"

#include <string>

#include "base/screen/screen.h"
#include "device/input/input.h"
#include "menu/window/menu_window.h"
#include "menu/window/window_list.h"
#include "platform/math/convert.h"
#include "platform/text/split.h"
#include "scenario/buttons/window_buttons.h"
#include "scenario/message/message_window.h"
#include "scenario/message/text/plain_text.h"
#include "scenario/process/scene_waits.h"
#include "script/state/scene_state.h"

namespace {

constexpr uint32_t heading_colour = 0xFF0090FF;

CMenuWindowItem ItemFor(std::string_view row) {
  using namespace item_flag;
  // The marker is cut off, so "*Rules" shows as "Rules" both in the box and in the backlog.
  if (row.starts_with('*')) return {no_highlight | disabled, std::string(row.substr(1)), heading_colour};
  if (row.starts_with('+')) return {no_highlight | centred, std::string(row.substr(1))};
  return {no_highlight, std::string(row)};
}

/// The cursor cannot rest on a heading, where it would leave the confirm key without effect.
int32_t FirstChoosableRow(const CMenuWindow& box) {
  for (int32_t row = 0; row < box.ItemCount(); ++row) {
    if (!box.IsRowDisabled(row)) return row;
  }
  // Reached when the box is empty or holds nothing but headings.
  return 0;
}

/// So that what opened or closed the box does not act a second time.
void SwallowInput() {
  ResetWheelAccumulator();
  PollInputAsync();
}

bool Dismiss(CMenuWindow& box, CMenuWindow* previous) {
  // The box stays open while the backlog covers it or input is locked.
  if (IsBacklogOpen() || SceneWaits.input_lock > 0) return false;
  DestroyMenuWindow(&box);
  ActivateMenuWindow(previous);
  return true;
}

bool LookBack() { return !IsBacklogOpen() && ExecuteWindowButton(WindowButton::Log); }

bool OnMessageBoxEvent(CMenuWindow& box, const MenuEvent& event, CMenuWindow* previous) {
  switch (event.code) {
    case MenuCode::Confirm:
    case MenuCode::Cancel: return Dismiss(box, previous);
    case MenuCode::PageUp:
    // With headings in rows 0 and 1, moving up from row 2 already runs the log button, since the
    // cursor can go no higher.
    case MenuCode::Up: return event.value <= FirstChoosableRow(box) && LookBack();
    case MenuCode::Down: return event.value == box.ItemCount() - 1 && Dismiss(box, previous);
    case MenuCode::Wheel: return event.value < 0 ? LookBack() : Dismiss(box, previous);
    case MenuCode::Destroy: SwallowInput(); return false;
    default: return false;
  }
}

}  // namespace

CMenuWindow* ShowMessageBox(int y, std::string_view text, bool modal) {
  CMenuWindow* box =
      CreateMenuWindow({.position = {menu_automatic, y},
                        .row_height = math::truncate(1.2 * MessageFontHeight),
                        .flags = modal ? menu_flag::modal : menu_flag::frozen,
                        .callback = [previous = Ref(ActiveMenuWindow)](CMenuWindow& window, const MenuEvent& event) {
                          // The reference is taken while the arguments are built, before the new
                          // window exists, so it still names the earlier one.
                          return OnMessageBoxEvent(window, event, previous.get());
                        }});
  if (!box) return nullptr;

  std::string record;
  // Dropping empty pieces makes "\r\n" a single break: "A\r\n\r\nB/C" gives three rows.
  for (const std::string_view row : sjis::split(text, "\r\n/", sjis::EmptyPieces::Drop)) {
    const CMenuWindowItem item = ItemFor(row);
    record += item.text + '\n';
    box->AddItem(item);
  }
  box->current = FirstChoosableRow(*box);
  SwallowInput();
  box->Activate();
  GetMessageWindow().SetMessage(StripGroups(record, "{", "}"));
  return box;
}
