/*
 * Turns pointer moves, clicks, keys and pad input into a current link, and in the end into the
 * result of the choice. The pad is translated into key messages for the main window, so that it
 * shares the path of the real keys. Each selection or permitted cancel ends in EndChoice, which
 * empties `Links` and resets `LinkChoice`; whatever is needed from a link must be read before
 * that. Pointer and arrow keys both go through SetCurrentLink, which keeps the looks in step with
 * the current link.
 */
#include "scenario/process/link_choice.h"

#include <limits>
#include <optional>
#include <utility>

#include "base/screen/window_messages.h"
#include "device/cursor/cursor.h"
#include "device/input/key_repeat.h"
#include "device/input/triggers.h"
#include "device/sound/system_sounds.h"
#include "platform/math/measure.h"
#include "scenario/choice/replay_state.h"
#include "scenario/message/message_window.h"
#include "scenario/picture/links.h"
#include "scenario/process/link_looks.h"
#include "scenario/process/reader_controls.h"
#include "scenario/process/scene_waits.h"
#include "script/variables/variables.h"

namespace {

constexpr int32_t cancelled = -1;

KeyRepeat pad_repeat;

/// Where the keys have put the pointer. The move that the window then reports is not the player's.
std::optional<math::Point> warped_to;

bool IsChoosing() { return LinkChoice.active && !IsBacklogOpen(); }

// Releasing comes before hovering, so that the hover look wins when both links belong to one
// group. The old index is checked because `Links` may have been emptied since it was set.
void SetCurrentLink(std::optional<size_t> index) {
  const std::optional<size_t> previous = std::exchange(LinkChoice.current, index);
  if (previous == index) return;
  if (previous && *previous < Links.size()) ShowLinksReleased(Links[*previous].group);
  if (index) ShowLinksHovered(Links[*index].group);
}

void EndChoice(int32_t index, int32_t code, SystemSound sound) {
  SetVar("Code", code);
  Links.clear();
  LinkChoice = {};
  ReleaseSceneHold();
  PlaySystemSound(sound);
  // A replayed choice is not recorded a second time.
  if (!Replay.running) SinceSavePoint.choices.push_back({index, code});
}

void SelectCurrentLink() {
  if (LinkChoice.current) SelectLink(static_cast<int32_t>(*LinkChoice.current));
}

// The sign of the dot product tells whether a link lies that way, so anything within 90 degrees of
// the direction counts. From (100, 100) going right, a link centred at (150, 300) qualifies with
// 50 * 1 + 200 * 0 = 50, though it is mostly below. Widening to 64 bits keeps the differences from
// overflowing, and of two equally near links the first in the list wins.
std::optional<size_t> NearestLink(math::Point from, math::Point direction) {
  std::optional<size_t> nearest;
  double least_distance = std::numeric_limits<double>::infinity();
  for (size_t index = 0; index < Links.size(); ++index) {
    const math::Rect area = LinkArea(Links[index]);
    if (area.empty()) continue;
    const math::Point to = math::centre(area);
    const bool lies_that_way = (int64_t{to.x} - from.x) * direction.x + (int64_t{to.y} - from.y) * direction.y > 0;
    const double distance = math::distance(from, to);
    if ((lies_that_way || !LinkChoice.current) && distance < least_distance) {
      least_distance = distance;
      nearest = index;
    }
  }
  return nearest;
}

/// Without a current link, any direction leads to the one that is nearest to the pointer.
void MoveToLink(math::Point direction) {
  const bool on_link = LinkChoice.current && *LinkChoice.current < Links.size();
  const math::Point from =
      on_link ? math::centre(LinkArea(Links[*LinkChoice.current])) : platform::host().input().pointer();
  const std::optional<size_t> next = NearestLink(from, direction);
  if (!next) return;
  SetCurrentLink(next);
  // Set before the pointer is moved, so that HoverLinkAt can already recognise the move when it is
  // reported.
  warped_to = math::centre(LinkArea(Links[*next]));
  platform::host().window().warp_pointer(*warped_to);
}

void HandleKey(int64_t key) {
  switch (key) {
    case virtual_key::enter: return SelectCurrentLink();
    case virtual_key::escape:
    case virtual_key::space: return SelectLink(cancelled);
    case virtual_key::left: return MoveToLink({-1, 0});
    case virtual_key::right: return MoveToLink({1, 0});
    case virtual_key::up: return MoveToLink({0, -1});
    case virtual_key::down: return MoveToLink({0, 1});
    default: return;
  }
}

// The order is the priority: confirm, cancel, vertical, horizontal. A diagonal lean thus counts as
// up or down, and 0 means that nothing is pressed.
int KeyOfPad() {
  if (ConfirmButtonTriggered()) return virtual_key::enter;
  if (button_triggered(story_button::cancel)) return virtual_key::space;
  const math::Point lean = StickLean();
  if (lean.y != 0) return lean.y < 0 ? virtual_key::up : virtual_key::down;
  if (lean.x != 0) return lean.x < 0 ? virtual_key::left : virtual_key::right;
  return 0;
}

}  // namespace

void SelectLink(int32_t index) {
  if (index < 0) {
    if (LinkChoice.cancel_allowed) EndChoice(index, index, SystemSound::Cancel);
  } else if (std::cmp_less(index, Links.size())) {
    // The group is copied and the pressed look started first, because EndChoice empties the list
    // that both depend on. An index past the end has been ignored by now.
    const int32_t group = Links[index].group;
    ShowLinksPressed(group);
    SetCursorState(cursor_state::hidden);
    EndChoice(index, group, SystemSound::Confirm);
  }
}

void ClearLinkHover() { SetCurrentLink(std::nullopt); }

void HoverLinkAt(math::Point point) {
  // The exchange forgets the expected point whether it matches or not, so at most one reported
  // move is swallowed.
  if (std::exchange(warped_to, std::nullopt) == point) return;
  SetCursorState(cursor_state::normal);
  if (!IsChoosing()) return;
  std::optional<size_t> under_pointer;
  // Where links overlap, the first in the list is taken.
  for (size_t index = 0; index < Links.size() && !under_pointer; ++index) {
    if (LinkArea(Links[index]).contains(point)) under_pointer = index;
  }
  SetCurrentLink(under_pointer);
}

void HandleLinkMessage(const platform::Message& message) {
  if (!IsChoosing()) return;
  switch (message.id) {
    // A click selects the current link whatever position the message carries, and does nothing
    // when there is none.
    case message_id::left_button_down: return SelectCurrentLink();
    case message_id::right_button_down: return SelectLink(cancelled);
    case message_id::key_down: return HandleKey(message.wparam);
    default: return;
  }
}

void SendPadAsLinkKeys(double step) {
  if (Links.empty()) return;
  if (const int key = UpdateKeyRepeat(pad_repeat, step, KeyOfPad())) MainWindow().send({message_id::key_down, key});
}
