/*
 * Lets keys and pad drive the button bar by moving the pointer rather than keeping a focus of its
 * own. NavigateButtonBar reads one key, finds the button under the pointer and then enters the
 * bar, steps along it, runs the button or leaves. This happens while the reader waits at a page
 * and the bar can be reached; otherwise the key is left to others.
 */
#include "scenario/buttons/button_navigation.h"

#include <algorithm>
#include <vector>

#include "base/screen/screen.h"
#include "base/settings/custom_keys.h"
#include "base/settings/options.h"
#include "device/cursor/cursor.h"
#include "device/cursor/cursor_glide.h"
#include "device/input/key_repeat.h"
#include "device/input/triggers.h"
#include "device/sound/system_sounds.h"
#include "platform/host/host.h"
#include "platform/math/measure.h"
#include "scenario/buttons/bar_layout.h"
#include "scenario/buttons/button_bar.h"
#include "scenario/buttons/button_input.h"
#include "scenario/buttons/button_set.h"
#include "scenario/hooks.h"
#include "scenario/message/frame.h"
#include "scenario/picture/links.h"
#include "scenario/process/reader_controls.h"
#include "scenario/process/scene_waits.h"

namespace {

enum BarKey : int { no_key, left, right, decide, cancel };
enum class Travel { Glide, Jump };

KeyRepeat key_repeat;

bool IsBarReachable() { return !IsOverlayMenuOpenHook() && IsMessageWindowReady() && Links.empty(); }

bool IsReaderAtRest() { return SceneWaits.page_waiting && !SystemFlags.auto_mode && !SystemFlags.skip_running; }

// Later checks override earlier ones: confirm and cancel keys beat the arrows, a leaning stick
// beats the keyboard, and the pad's buttons beat the stick.
BarKey ReadKey() {
  BarKey key = no_key;
  if (key_held(scan_code::left) || key_held(scan_code::numpad_4)) key = left;
  if (key_held(scan_code::right) || key_held(scan_code::numpad_6)) key = right;
  if (ConfirmKeyTriggered()) key = decide;
  if (CancelKeyTriggered()) key = cancel;
  if (const int lean = StickLean().x) key = lean < 0 ? left : right;
  if (ConfirmButtonTriggered()) key = decide;
  if (CancelButtonTriggered()) key = cancel;
  // Left and right still pass while the bar is hidden, since they are what leads the pointer to
  // it.
  return (key == decide || key == cancel) && !IsButtonBarInPlace() ? no_key : key;
}

void LeadPointer(math::Point target, Travel travel = Travel::Glide) {
  if (CursorAutoMove && travel == Travel::Glide) {
    CursorTarget = target;
    CursorState = cursor_state::over_target;
  } else {
    // Clearing the target drops a glide that was set earlier, so that it does not compete with the
    // warp.
    CursorTarget = no_cursor_target;
    platform::host().window().warp_pointer(target);
    CursorState = cursor_state::normal;
  }
}

/// Beside the button under the pointer, while the bar can be reached.
std::optional<math::Point> PointBesideBar(math::Point pointer) {
  if (!IsBarReachable()) return std::nullopt;
  for (const WindowButton button : all_window_buttons) {
    const math::Rect rect = GetButtonRect(button);
    if (rect.contains(pointer)) return PointBesideButton(pointer, rect);
  }
  return std::nullopt;
}

math::Point PointOffBar(math::Point pointer) {
  // With no button under the pointer, it keeps its x and goes near the bottom: with a clearance of
  // 24 and a bottom of 720, to y 696.
  return PointBesideBar(pointer).value_or(math::Point{pointer.x, VirtualScreenRect.bottom - PointerClearance()});
}

std::vector<math::Point> ButtonCentres() {
  std::vector<math::Point> centres;
  for (const WindowButton button : all_window_buttons) {
    if (const math::Rect rect = GetButtonRect(button); !rect.empty()) centres.push_back(math::centre(rect));
  }
  return centres;
}

bool EnterBar(math::Point pointer) {
  const std::vector<math::Point> centres = ButtonCentres();
  // The minimum of an empty range is undefined, and without buttons the key should stay unused.
  if (centres.empty()) return false;
  LeadPointer(std::ranges::min(centres, {}, [&](math::Point centre) { return math::distance(centre, pointer); }));
  return true;
}

void StepAlongBar(WindowButton from, int direction) {
  const BarEdge edge = GetButtonBarEdge();
  const bool vertical = edge == BarEdge::Left || edge == BarEdge::Right;
  // Multiplying by the direction lets one ascending sort serve both ways. On a vertical bar, left
  // means up.
  const auto progress = [&](math::Point centre) { return direction * int64_t{vertical ? centre.y : centre.x}; };

  std::vector<math::Point> centres = ButtonCentres();
  std::ranges::stable_sort(centres, {}, progress);
  // Finds the first centre strictly further on. With centres at 100, 200 and 300, left from 200
  // sorts -300, -200, -100 and picks -100, which is 100. Right from 300 finds none and jumps round
  // to 100.
  const auto next = std::ranges::upper_bound(centres, progress(math::centre(GetButtonRect(from))), {}, progress);
  next == centres.end() ? LeadPointer(centres.front(), Travel::Jump) : LeadPointer(*next);
}

/// Whether the input is used: a disabled button refuses it, an enabled one uses it only when its action succeeds.
bool Decide(WindowButton button, math::Point pointer) {
  // The forced hit test also finds a button under a hidden pointer; such a confirm is not used
  // here.
  if (CursorState == cursor_state::hidden) return false;
  if (!ButtonOf(button).enabled) {
    PlaySystemSound(SystemSound::Refuse);
    return true;
  }
  // The way off is found first: the backlog hides the window that the bar belongs to, and a pointer left on "LOG"
  // would open it again at the next Return rather than read on.
  const math::Point off_bar = PointOffBar(pointer);
  const bool done = ExecuteWindowButton(button);
  LeadPointer(off_bar);
  return done;
}

}  // namespace

bool NavigateButtonBar(std::optional<math::Point> pointer, double step) {
  if (!pointer || !IsReaderAtRest() || !IsBarReachable()) return false;
  // Reached after the checks above, so the repeat does not advance while the bar is out of use.
  const int key = UpdateKeyRepeat(key_repeat, step, ReadKey());
  if (key == no_key) return false;

  // A hidden pointer and disabled buttons count, so that stepping can start from them.
  // ButtonBarInput repeats the test with the default options, which replaces the highlight set
  // here.
  const WindowButton button = HitTestButtons(pointer, {.force_pointer = true, .ignore_enabled = true});
  // A bar out of place also gives None. Left or right then leads the pointer to the nearest
  // button, inside the hot zone, and that brings the bar in.
  if (button == WindowButton::None) return (key == left || key == right) && EnterBar(*pointer);
  if (key == decide) return Decide(button, *pointer);
  if (key == cancel) {
    LeadPointer(PointOffBar(*pointer));
    PlaySystemSound(SystemSound::Cancel);
  } else {
    StepAlongBar(button, key == left ? -1 : 1);
  }
  return true;
}

// Despite the name, the pointer glides when CursorAutoMove is set. The answer is false, and
// nothing moves, when it is on no button or the bar cannot be reached.
bool WarpPointerOffBar(math::Point pointer) {
  const std::optional<math::Point> beside = PointBesideBar(pointer);
  if (beside) LeadPointer(*beside);
  return beside.has_value();
}
