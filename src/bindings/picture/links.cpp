/*
 * Lets the player choose among sprites. Scripts call `_setlink` for each choice, which fills
 * `Links`, and then `_startlink`, which opens the choice through `LinkChoice`. While a replay
 * runs, the recorded answer may be taken instead, and the choice never opens.
 */
#include "scenario/picture/links.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/log/log.h"
#include "base/settings/options.h"
#include "bindings/families.h"
#include "device/cursor/cursor.h"
#include "platform/host/host.h"
#include "platform/math/convert.h"
#include "scenario/choice/replay_state.h"
#include "scenario/message/fade.h"
#include "scenario/picture/scene_visuals.h"
#include "scenario/process/scene_waits.h"
#include "scenario/save/snapshot.h"
#include "scenario/skip/indicator.h"
#include "script/variables/variables.h"

namespace bindings {
namespace {

void SetLink(std::string_view name, int32_t group, std::array<std::string, link_state::count> animations) {
  StopFastForward();
  CSprite* sprite = FindSprite(name);
  if (!sprite) return;
  // Adding a link closes the choice until `StartLink` opens it again.
  LinkChoice.active = LinkChoice.cancel_allowed = false;
  // The list ends at the first empty name: "a", "b", "" keeps two animations, and anything after
  // the gap is ignored.
  Links.push_back({std::string(name), group, {animations.begin(), std::ranges::find(animations, std::string())}});
  sprite->Show(animations[link_state::normal], true);
}

// Answers from the record. If there is none, "Code" keeps its old value, but the links are cleared
// either way so that the next choice starts empty.
void ReplayLinkChoice() {
  if (const auto choice = TakeRecordedChoice()) {
    SetVar("Code", choice->code);
  } else {
    LogPrintf("Script Loading Error. startlink");
  }
  Links.clear();
  LinkChoice = {};
}

/// Where the sprite's move began, or else where it is.
std::optional<math::Vector2> PointerTarget(std::string_view name) {
  if (const SceneVisual* visual = FindVisualByPrefix(name); visual && visual->sprite) {
    // A sprite in motion is not yet at rest, so the start stored in its first move command is
    // preferred to its present point.
    const VisualCommands& commands = visual->sprite->commands;
    if (const auto move = std::ranges::find_if(commands, &VisualCommand::IsMove); move != commands.end()) {
      return move->start;
    }
  }
  const CSprite* sprite = FindSprite(name);
  return sprite ? std::optional(sprite->Point()) : std::nullopt;
}

void PutPointerOn(std::string_view name) {
  if (const auto target = PointerTarget(name)) {
    platform::host().window().warp_pointer({math::truncate(target->x), math::truncate(target->y)});
  }
}

void StartLink(bool cancel_allowed, std::string_view first_sprite) {
  MarkSnapshotPoint();
  // `StopFastForward` stands first so that it runs even outside a replay; if it answers true, the
  // player is asked after all.
  if (!StopFastForward() && Replay.running) return ReplayLinkChoice();

  HideMessageWindows(true);
  SetIndicatorVisible(false);
  // Raised on this path alone: a replayed choice returns above and holds nothing.
  ++SceneHoldCount;
  SetCursorState(cursor_state::normal);
  if (CursorAutoMove && !first_sprite.empty()) PutPointerOn(first_sprite);
  // Assigns the whole state, so fields not named here return to their defaults.
  LinkChoice = {.active = true, .cancel_allowed = cancel_allowed};
}

}  // namespace

void BindLinks(Module& module) {
  module.Function("_setlink", SetLink);
  module.Function("_startlink", StartLink);
}

}  // namespace bindings
