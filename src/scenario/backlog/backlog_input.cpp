/*
 * Turns one frame of pointer, wheel, key and pad input into opening, scrolling and closing the
 * backlog, selecting a row and playing its voices. `BacklogInput` tries a drag of the thumb, then
 * navigation, then the row under the pointer. A drag or a closing ends the frame's handling, while
 * after a mere scroll the rows still get their turn. What must last between frames is kept in the
 * view, in `key_repeat` and in the global wheel accumulator.
 */
#include <algorithm>
#include <utility>

#include "device/cursor/cursor.h"
#include "device/input/key_repeat.h"
#include "device/input/triggers.h"
#include "device/sound/system_sounds.h"
#include "scenario/backlog/backlog.h"
#include "scenario/backlog/backlog_view.h"
#include "scenario/hooks.h"
#include "scenario/message/slot.h"
#include "scenario/picture/links.h"
#include "scenario/process/reader_controls.h"
#include "scenario/process/scene_waits.h"
#include "script/state/scene_state.h"

namespace {

using Part = BacklogScrollBar::Part;

/// A wheel that has scrolled past the newest message must not spin on through the story.
constexpr double wheel_hold_seconds = 0.5;

/// Pixels at the right that belong to no row, so that a near miss of the scroll bar plays no voice.
constexpr int scroll_bar_margin = 166;

enum class Action { None, Up, Down, PageUp, PageDown, Oldest, Newest, Close };
enum class Source { Keys, Wheel, Click };

struct Request {
  Action action = Action::None;
  Source source = Source::Keys;
};

KeyRepeat key_repeat;

// A view that is fading out still exists but is no longer open, so this gives null and it takes no
// navigation.
BacklogView* OpenView() { return IsBacklogOpen() ? GetMessageWindow().View() : nullptr; }

bool IsListening() {
  if (IsOverlayMenuOpenHook()) return false;
  // While closed, the backlog listens only at a page wait, with the window shown, something to
  // list and no links on the page.
  return IsBacklogOpen() ||
         (SceneWaits.page_waiting && CurrentSlot().IsShown() && !GetMessageWindow().Backlog().empty() && Links.empty());
}

/// A part acts for as long as the button that went down on it stays on it.
Action ClickAction(BacklogView& view, std::optional<math::Point> pointer, const DIApplication& input) {
  const Part part = pointer ? view.scroll_bar.PartAt(*pointer) : Part::None;
  // A press beside all parts stores `None`, so sliding onto a button later does nothing. Sliding
  // off the held part pauses its action, and sliding back resumes it.
  if (input.mouse_buttons.Pressed(mouse_button::left)) view.held_part = part;
  if (!input.mouse_buttons.Down(mouse_button::left)) view.held_part = Part::None;
  switch (part == view.held_part ? part : Part::None) {
    case Part::UpButton: return Action::Up;
    case Part::DownButton: return Action::Down;
    case Part::AboveThumb: return Action::PageUp;
    case Part::BelowThumb: return Action::PageDown;
    // The thumb itself ends up here, as `DragThumb` deals with it.
    default: return Action::None;
  }
}

Action TakeWheelAction(const DIApplication& input) {
  // While the backlog is closed, a turn downwards is left in the accumulator.
  if (IsBacklogOpen() && WheelAccumulator < -input.wheel_threshold) {
    // With a threshold of 100 and a carry of 20, reaching -101 gives one step and restarts at 20,
    // so the next step needs a turn of more than 120.
    WheelAccumulator = input.wheel_carry;
    return Action::Down;
  }
  if (WheelAccumulator <= input.wheel_threshold) return Action::None;
  WheelAccumulator = -input.wheel_carry;
  return Action::Up;
}

Action KeyAction() {
  if (CancelKeyTriggered() && IsBacklogOpen()) return Action::Close;

  static constexpr std::pair<uint8_t, Action> by_precedence[] = {
      {scan_code::end, Action::Newest},     {scan_code::home, Action::Oldest}, {scan_code::page_down, Action::PageDown},
      {scan_code::page_up, Action::PageUp}, {scan_code::down, Action::Down},   {scan_code::numpad_2, Action::Down},
      {scan_code::up, Action::Up},          {scan_code::numpad_8, Action::Up}};
  for (const auto& [key, action] : by_precedence) {
    // A held key is reported in every frame; the key repeat in `Navigate` decides when it acts.
    // The first match wins, so End beats Up.
    if (key_held(key)) return action;
  }
  return Action::None;
}

Action PadAction() {
  if (!PadOpen) return Action::None;
  if (IsBacklogOpen() && button_triggered(pad_button::b)) return Action::Close;
  // Shoulder buttons are asked before the stick, so paging wins if both are used.
  if (button_held(pad_button::right_shoulder) || button_held(pad_button::start)) return Action::PageDown;
  if (button_held(pad_button::left_shoulder) || button_held(pad_button::back)) return Action::PageUp;
  if (StickLean().y > 0) return Action::Down;
  return StickLean().y < 0 ? Action::Up : Action::None;
}

/// The pad wins over the keys, those over the wheel, and that over a click.
Request ReadRequest(std::optional<math::Point> pointer, const DIApplication& input) {
  // All four are read before one is chosen, in this order. So the held part is kept up to date and
  // the wheel's turn is used up even when another source wins.
  const Request candidates[] = {{OpenView() ? ClickAction(*OpenView(), pointer, input) : Action::None, Source::Click},
                                {TakeWheelAction(input), Source::Wheel},
                                {KeyAction()},
                                {PadAction()}};
  Request request;
  for (const Request& candidate : candidates) {
    // Later candidates overwrite earlier ones, which makes the last the strongest. While message
    // input is off, none gets through.
    if (candidate.action != Action::None && !SystemFlags.message_input_off) request = candidate;
  }
  return request;
}

bool ScrollBacklogBack(BacklogStep step) {
  if (BacklogView* view = OpenView()) return view->ScrollBack(step);
  // Scrolling back is also how the backlog opens, with Home at the oldest entry. That counts as no
  // movement, so `Navigate` can tell it apart and play another sound.
  if (CanOpenBacklog()) GetMessageWindow().OpenBacklog(step == BacklogStep::End);
  return false;
}

bool ScrollBacklogForward(BacklogStep step) {
  // When the view cannot go further forward, the backlog closes. If none is open, `CloseBacklog`
  // returns at once.
  if (OpenView() && OpenView()->ScrollForward(step)) return true;
  GetMessageWindow().CloseBacklog();
  return false;
}

/// Answers whether the rows or the selection moved.
bool Perform(Request request) {
  // The pad's requests carry the default source and step like keys. A click on an arrow button
  // steps like the wheel.
  const BacklogStep single = request.source == Source::Keys ? BacklogStep::Key : BacklogStep::Wheel;
  switch (request.action) {
    case Action::Up: return ScrollBacklogBack(single);
    case Action::PageUp: return ScrollBacklogBack(BacklogStep::Page);
    case Action::Oldest: return ScrollBacklogBack(BacklogStep::End);
    case Action::Down: return ScrollBacklogForward(single);
    case Action::PageDown: return ScrollBacklogForward(BacklogStep::Page);
    case Action::Newest: return ScrollBacklogForward(BacklogStep::End);
    case Action::Close: GetMessageWindow().CloseBacklog(); break;
    case Action::None: break;
  }
  return false;
}

/// Answers whether it closed the backlog.
bool Navigate(Request request, double step) {
  // The repeat is also told of `None`, so it learns when a key has been let go.
  if (!UpdateKeyRepeat(key_repeat, step, static_cast<int>(request.action))) return false;
  const bool was_open = IsBacklogOpen();
  const bool moved = Perform(request);
  // The sound follows from comparing before and after. Confirm is for opening, and for a click
  // that moved nothing; keys and wheel stay silent when they can go no further back.
  const bool closed = was_open && !IsBacklogOpen();
  if (closed) {
    PlaySystemSound(SystemSound::Cancel);
    SceneWaits.wheel_hold = wheel_hold_seconds;
  } else if (moved) {
    PlaySystemSound(SystemSound::Move);
  } else if (IsBacklogOpen() && (!was_open || request.source == Source::Click)) {
    PlaySystemSound(SystemSound::Confirm);
  }
  return closed;
}

bool DragThumb(std::optional<math::Point> pointer, const DIApplication& input) {
  BacklogView* view = OpenView();
  if (!view || !pointer) return false;
  const auto position = view->scroll_bar.Drag(*pointer, input.mouse_buttons.Down(mouse_button::left),
                                              input.mouse_buttons.Pressed(mouse_button::left));
  if (position) view->ScrollBacklogTo(*position);
  // A position means that the thumb is held, which consumes the input even if the rows stay where
  // they are.
  return position.has_value();
}

std::optional<int> RowAt(std::optional<math::Point> pointer) {
  for (int row = 0; pointer && row < BacklogView::row_count; ++row) {
    const math::Rect area = BacklogView::RowArea(row);
    if (area.contains(*pointer) && pointer->x < area.right - scroll_bar_margin) return row;
  }
  return std::nullopt;
}

bool IsConfirmPressed() { return ConfirmKeyTriggered() || ConfirmButtonTriggered(); }

/// Answers whether the reader asked for the selected row's voices.
bool VoiceRowInput(BacklogView& view, std::optional<math::Point> pointer, const DIApplication& input) {
  const std::optional<int> row = RowAt(pointer);
  const bool clicked = row && input.mouse_buttons.Pressed(mouse_button::left);
  // The first pointer position only serves for comparison. A pointer at rest must not take the
  // selection back from the keys.
  const bool moved = view.last_pointer && view.last_pointer != pointer;
  view.last_pointer = pointer;
  if (row && (moved || clicked) && view.Select(*row)) PlaySystemSound(SystemSound::Move);

  if (clicked || IsConfirmPressed()) {
    // A click has just selected its own row, so both ways play the selected one. The confirm key
    // does so wherever the pointer is.
    view.PlayRowVoices(view.SelectedRow());
    return true;
  }
  if (row && view.RowHasPlayableVoice(*row) && CursorState != cursor_state::hidden) {
    CursorState = cursor_state::over_target;
  }
  return false;
}

}  // namespace

bool BacklogInput(std::optional<math::Point> pointer, double step, bool consumed) {
  // The fade runs on even when the input is consumed or ignored. Otherwise a closed view would
  // never reach 0, and `DropFadedView` would keep it.
  if (BacklogView* view = GetMessageWindow().View()) view->fade = std::max(view->fade - step, 0.0);

  const DIApplication* input = DIApplication::Instance();
  if (consumed || !input || !IsListening()) {
    // A key held across the interruption starts its repeat afresh.
    key_repeat = {};
    return consumed;
  }
  // During a drag no request is read, so the wheel and the held part stay untouched for that
  // frame.
  if (DragThumb(pointer, *input) || Navigate(ReadRequest(pointer, *input), step)) return true;
  // The view is looked up again because navigation may just have opened one.
  return OpenView() && VoiceRowInput(*OpenView(), pointer, *input);
}
